#pragma once
// `pellam paths check`: what the bot will make of a path file, as findings.
#include <cstdint>
#include <optional>
#include <vector>

#include "findings/Finding.h"
#include "paths/PathFileInput.h"

namespace pellam::paths {

struct CheckOptions {
  std::optional<int32_t> zone;   // --zone; else the zone of the file name
  std::optional<int32_t> level;  // --level; else every level band of the circuit
  int32_t long_edge = 300;       // --long: longer edges are warned about
};

// The zone whose circuit a file is checked against: --zone, else the file
// name's; 0 when neither gives one.
int32_t ZoneFor(const PathFileInput& input, const CheckOptions& options);

// The findings about the file (reading) and its tree (shape and circuit),
// errors first.
std::vector<findings::Finding> CheckPathFile(const PathFileInput& input, const CheckOptions& options);

}  // namespace pellam::paths
