#pragma once
// A path file as the bot loads it, read with the library's own slot reader:
// the edges it uses, and what stops it from using more (a bad or missing
// line, edges behind the terminating slot). With salvage, the edges the bot
// would not see are read too, marked as such, so that a damaged file can be
// written again whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "findings/Finding.h"
#include "model/Creature.h"
#include "navigation/PathTree.h"
#include "platform/Platform.h"

namespace pellam::paths {

// An edge of a path file and the slot it was read from.
struct FileEdge {
  TArete edge;
  int32_t slot = 0;  // 1-based; its X1 is on line PathFileLineOf(slot)
  bool seen = true;  // false: recovered by salvage, the bot never loads it
};

struct PathFileInput {
  std::string file;                         // as the user named it
  int32_t zone_of_name = 0;                 // from a name PathFile<n>.txt of a zone of the table; else 0
  std::vector<FileEdge> edges;              // the bot's usable edges in slot order, then recovered ones
  std::vector<findings::Finding> findings;  // about the file as a whole
};

// Map points as people read them: "(4081, 4212)".
std::string PointText(TPoint p);

// The edges alone, in order.
std::vector<TArete> EdgesOf(const std::vector<FileEdge>& edges);

// The zone a file name gives: PathFile<n>.txt (any case, any directory) for
// a zone n of the zone table; 0 for any other name.
int32_t ZoneOfFileName(const std::string& file);

// Reads the lines of a path file the way the bot loads them.
PathFileInput ParsePathFile(const std::string& file, const std::vector<std::string>& lines, bool salvage);

// Reads and parses a file; nullopt with `error` set when it cannot be read.
std::optional<PathFileInput> ReadPathFileInput(Platform& platform, const std::string& file, bool salvage,
                                               std::string* error);

}  // namespace pellam::paths
