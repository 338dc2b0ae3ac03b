#pragma once
// Where the add-on draws its information line, and reading it off a captured
// image. The add-on draws each pixel of a line as a square cell of CELL x CELL
// screen pixels, the 25 cells side by side from (X, Y), the top left corner of
// the first, in the game window's client area. The host reads one pixel in
// the middle of each cell, so that a cell a little blurred at its edges (a
// scaled window) still reads right.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellam::host {

inline constexpr int32_t kLinePixels = 25;  // the most pixels of a line, all fed for every reading
inline constexpr int32_t kMaxCell = 8;      // the largest cell the search tries

struct Placement {
  int32_t x = 0, y = 0;  // the first cell's top left corner, in client pixels
  int32_t cell = 1;      // a cell's width and height in pixels
  bool operator==(const Placement&) const = default;
};

// "X,Y,CELL", as --lines takes it and PellamHost.ini keeps it.
std::string FormatPlacement(const Placement& p);
// "X,Y" or "X,Y,CELL" (CELL 1 to 8, X and Y from 0); nullopt with `error`
// saying what is wrong.
std::optional<Placement> ParsePlacement(std::string_view text, std::string* error);

// The screen row the host captures for a placement: from the first cell's
// middle column over the 25 cells, on the cells' middle line.
struct CaptureRow {
  int32_t x = 0, y = 0, width = 0;
};
CaptureRow RowOf(const Placement& p);
// The 25 colours of a line from that row's pixels (0xRRGGBB each): one a cell.
std::vector<int32_t> CellColours(std::span<const uint32_t> row, int32_t cell);

// A reading decoded as the library will decode it.
struct LineReading {
  std::vector<int32_t> digits;  // three a pixel, digit 1 first
  int32_t id = -1, type = -1, size = -1;
  bool checksum_ok = false;  // the library's checksum test passes
  // A line of the add-on: the checksum passes and the type is one the
  // library reads (an empty black area passes the checksum as type 0).
  bool IsLine() const;
};
LineReading ReadLine(std::span<const int32_t> colours, int32_t radix);

// A captured picture, 0xRRGGBB pixels row by row from the top left.
struct Image {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int32_t x, int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// A placement where lines were found, and how well they read there.
struct FoundLine {
  Placement placement;
  int32_t frames = 0;        // captures in which a line read there
  int32_t distinct_ids = 0;  // line ids seen there: the add-on draws new lines, a picture does not
  bool exact = true;         // every channel read was a multiple of 3, as the add-on draws them
  int32_t first_type = 0;    // the type of the first line read there
};

// Scans captures of the client area for information lines in `radix`: every
// position and cell size (1 to kMaxCell) where the cells are whole squares of
// one colour and their colours decode to a line. Best first: more distinct
// ids, then more captures, then exact colours, then the larger cell, then the
// top-most and left-most.
std::vector<FoundLine> FindLines(std::span<const Image> captures, int32_t radix);

}  // namespace pellam::host
