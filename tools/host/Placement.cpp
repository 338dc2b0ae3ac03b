#include "host/Placement.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <tuple>

#include "intake/LineProtocol.h"
#include "intake/RecordLayouts.h"

namespace pellam::host {
namespace {

constexpr int32_t kMaxSize = 70;  // payload digits of a full line

std::optional<int32_t> Number(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

bool Exact(int32_t colour) {
  return ((colour >> 16) & 0xFF) % 3 == 0 && ((colour >> 8) & 0xFF) % 3 == 0 && (colour & 0xFF) % 3 == 0;
}

bool UniformCell(const Image& img, int32_t x, int32_t y, int32_t cell) {
  const uint32_t colour = img.at(x, y);
  for (int32_t dy = 0; dy < cell; ++dy) {
    for (int32_t dx = 0; dx < cell; ++dx) {
      if (img.at(x + dx, y + dy) != colour) return false;
    }
  }
  return true;
}

// A line read from the cells whose top left corners start at (x, y); nullopt
// when none reads there. `exact` tells whether every channel was a multiple of 3.
std::optional<LineReading> LineAt(const Image& img, int32_t x, int32_t y, int32_t cell, int32_t radix, bool* exact) {
  const std::array<int32_t, 3> head = ColourDigits(static_cast<int32_t>(img.at(x, y) & 0xFFFFFF));
  const int32_t size = head[2];
  if (!layout::IsRecordType(head[1]) || size > kMaxSize) return std::nullopt;
  const int32_t pixels = (size + 5 + 2) / 3;
  if (x + pixels * cell > img.width) return std::nullopt;
  std::vector<int32_t> colours(static_cast<std::size_t>(pixels));
  for (int32_t i = 0; i < pixels; ++i) {
    colours[static_cast<std::size_t>(i)] = static_cast<int32_t>(img.at(x + i * cell, y) & 0xFFFFFF);
  }
  LineReading reading = ReadLine(colours, radix);
  if (!reading.IsLine()) return std::nullopt;
  if (cell > 1) {
    for (int32_t i = 0; i < pixels; ++i) {
      if (!UniformCell(img, x + i * cell, y, cell)) return std::nullopt;
    }
  }
  *exact = std::all_of(colours.begin(), colours.end(), Exact);
  return reading;
}

}  // namespace

std::string FormatPlacement(const Placement& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.cell);
}

std::optional<Placement> ParsePlacement(std::string_view text, std::string* error) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 2 || parts.size() > 3) {
    *error = "'" + std::string(text) + "' is not X,Y or X,Y,CELL";
    return std::nullopt;
  }
  const auto x = Number(parts[0]);
  const auto y = Number(parts[1]);
  const auto cell = parts.size() == 3 ? Number(parts[2]) : std::optional<int32_t>(1);
  if (!x || !y || *x < 0 || *y < 0) {
    *error = "'" + std::string(text) + "': X and Y are whole numbers from 0";
    return std::nullopt;
  }
  if (!cell || *cell < 1 || *cell > kMaxCell) {
    *error = "'" + std::string(text) + "': CELL is a whole number from 1 to " + std::to_string(kMaxCell);
    return std::nullopt;
  }
  return Placement{*x, *y, *cell};
}

CaptureRow RowOf(const Placement& p) { return {p.x + p.cell / 2, p.y + p.cell / 2, (kLinePixels - 1) * p.cell + 1}; }

std::vector<int32_t> CellColours(std::span<const uint32_t> row, int32_t cell) {
  std::vector<int32_t> colours(kLinePixels, 0);
  for (int32_t i = 0; i < kLinePixels; ++i) {
    const auto at = static_cast<std::size_t>(i) * static_cast<std::size_t>(cell);
    if (at < row.size()) colours[static_cast<std::size_t>(i)] = static_cast<int32_t>(row[at] & 0xFFFFFF);
  }
  return colours;
}

bool LineReading::IsLine() const { return checksum_ok && layout::IsRecordType(type); }

LineReading ReadLine(std::span<const int32_t> colours, int32_t radix) {
  LineReading r;
  r.digits.reserve(colours.size() * 3);
  for (const int32_t c : colours) {
    const std::array<int32_t, 3> d = ColourDigits(c);
    r.digits.insert(r.digits.end(), d.begin(), d.end());
  }
  if (r.digits.size() >= 3) {
    r.id = r.digits[0];
    r.type = r.digits[1];
    r.size = r.digits[2];
  }
  r.checksum_ok = DigitsPassChecksum(r.digits, radix);
  return r;
}

std::vector<FoundLine> FindLines(std::span<const Image> captures, int32_t radix) {
  struct Seen {
    FoundLine line;
    std::set<int32_t> ids;
  };
  std::map<std::tuple<int32_t, int32_t, int32_t>, Seen> seen;
  for (const Image& img : captures) {
    for (int32_t cell = 1; cell <= kMaxCell; ++cell) {
      for (int32_t y = 0; y + cell <= img.height; ++y) {
        for (int32_t x = 0; x + cell <= img.width; ++x) {
          bool exact = true;
          const auto reading = LineAt(img, x, y, cell, radix, &exact);
          if (!reading) continue;
          Seen& s = seen[{x, y, cell}];
          if (s.line.frames == 0) {
            s.line.placement = {x, y, cell};
            s.line.first_type = reading->type;
          }
          ++s.line.frames;
          s.line.exact = s.line.exact && exact;
          s.ids.insert(reading->id);
        }
      }
    }
  }
  std::vector<FoundLine> found;
  for (auto& [key, s] : seen) {
    s.line.distinct_ids = static_cast<int32_t>(s.ids.size());
    found.push_back(s.line);
  }
  std::sort(found.begin(), found.end(), [](const FoundLine& a, const FoundLine& b) {
    return std::make_tuple(-a.distinct_ids, -a.frames, !a.exact, -a.placement.cell, a.placement.y, a.placement.x) <
           std::make_tuple(-b.distinct_ids, -b.frames, !b.exact, -b.placement.cell, b.placement.y, b.placement.x);
  });
  return found;
}

}  // namespace pellam::host
