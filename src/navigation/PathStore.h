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

// The file text of a zone's slots: 2000 lines, CR LF, "0" for empty slots.
std::string FormatPathFile(const NavigationState::ZoneEdges& slots);
// Writes beside `path` first and moves the copy over it, so a failed write
// leaves the previous file whole.
FileResult<> WritePathFile(Platform& platform, const std::string& path, const std::string& text);

}  // namespace pellam
