#pragma once
// The per-zone path tree: recording, saving, loading.
#include <cstdint>
#include <string>
#include <vector>

#include "navigation/NavigationState.h"
#include "platform/Platform.h"

namespace pellam {

struct ModelView;
struct NavView;

void RegisterPathPoint(NavView v);
void SavePathTree(NavView v);
void LoadPathTree(NavView v);
int32_t TaillePathTree(NavView v);

// TaillePathTree's work (its trace lines included), also giving the zone id it used.
struct PathTreeSize {
  int32_t zone = 0;
  int32_t count = 0;
};
PathTreeSize MeasurePathTree(NavView v);

// TraceRep + "PathFile" + zone id + ".txt".
std::string PathFileName(ModelView v, int32_t zone);

// A path file holds 500 slots of four lines each: X1, Y1, X2, Y2.
inline constexpr int32_t kPathFileLinesPerSlot = 4;
// The first line (counting from 1) of a slot (counting from 1).
constexpr int32_t PathFileLineOf(int32_t slot) { return (slot - 1) * kPathFileLinesPerSlot + 1; }

// One slot read from a path file's lines: its edge, or the first of its four
// lines that is missing or not a decimal number.
struct PathFileSlot {
  std::optional<TArete> edge;  // with its Length; empty when a line failed
  int32_t failed_line = 0;     // 1-based; 0 when the edge was read
  bool line_missing = false;   // the file ends before `failed_line`
};
PathFileSlot ReadPathFileSlot(const std::vector<std::string>& lines, int32_t slot);
// A slot whose start has a zero coordinate ends the load: the bot reads no further.
inline bool EndsPathFileLoad(const TArete& edge) { return edge.X1 == 0 || edge.Y1 == 0; }
// Four lines "0": how a file written by the library marks a slot without an edge.
inline bool IsEmptyPathFileSlot(const TArete& edge) {
  return edge.X1 == 0 && edge.Y1 == 0 && edge.X2 == 0 && edge.Y2 == 0;
}

// What a path file holds behind the slot its load stopped at, up to its
// last whole slot (past slot 500 too): what the load never takes in.
struct PathFileBehind {
  int32_t edges = 0;       // slots read as an edge that is not all zeros
  int32_t first_edge = 0;  // their first and last slot; 0 when none
  int32_t last_edge = 0;
  int32_t unreadable = 0;  // slots with a line that is not a number
};
PathFileBehind ReadBehindPathFileLoad(const std::vector<std::string>& lines, int32_t stopped_at);

// A path file's lines read the way the load reads them: slot after slot until
// a slot whose start has a zero coordinate (kept, it ends the usable run), a
// line that fails, or slot 500.
struct PathFileRead {
  std::vector<TArete> slots;            // slots 1.. as read; the failing slot is not among them
  std::optional<PathFileSlot> failure;  // the slot whose line is missing or no number
  int32_t stopped_at = 0;               // the terminating, failing or 500th slot
  PathFileBehind behind;
  // Everything the file holds was taken in: no line failed and nothing but
  // zeros lies behind the slot the load stopped at.
  bool complete() const { return !failure && behind.edges == 0 && behind.unreadable == 0; }
};
PathFileRead ReadPathFile(const std::vector<std::string>& lines);

// Keeps a copy of a path file beside it before a save replaces it:
// `path`.damaged, else .damaged-2, -3, ...; an earlier copy is never
// overwritten. Gives the copy's name.
FileResult<std::string> KeepDamagedPathFile(Platform& platform, const std::string& path);

// The file text of a zone's slots: 2000 lines, CR LF, "0" for empty slots.
std::string FormatPathFile(const NavigationState::ZoneEdges& slots);
// Writes beside `path` first and moves the copy over it, so a failed write
// leaves the previous file whole.
FileResult<> WritePathFile(Platform& platform, const std::string& path, const std::string& text);

}  // namespace pellam
