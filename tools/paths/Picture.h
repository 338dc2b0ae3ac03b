#pragma once
// `pellam paths show`: the map of a path file with the zone's circuit, the
// path finder's route for each leg, routes asked for and a walk.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/MapDrawing.h"
#include "paths/PathFileInput.h"

namespace pellam::paths {

struct ShowOptions {
  std::optional<int32_t> zone;   // else the file name's
  std::optional<int32_t> level;  // else every level band
  std::vector<std::pair<TPoint, TPoint>> routes;
  std::vector<drawing::WalkStep> walk;
};

drawing::Map MapOfPathFile(const PathFileInput& input, const ShowOptions& options);

}  // namespace pellam::paths
