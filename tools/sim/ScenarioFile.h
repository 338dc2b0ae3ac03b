#pragma once
// A scenario file read for a command: a fault in it is the user's to mend.
#include <string>

#include "sim/scenario/Scenario.h"

namespace pellam::sim {

// Reads the scenario at `path` into `scenario`: kExitOk, or kExitUsage once
// the fault (file, line and field where it has them) is said on stderr.
int LoadScenario(const std::string& path, Scenario* scenario);

}  // namespace pellam::sim
