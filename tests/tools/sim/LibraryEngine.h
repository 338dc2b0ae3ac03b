#pragma once
// The library's engine in a simulator that runs it in this process, for the
// tests that look at what the add-on's lines left in its model.
#include "common/ToolEngineTestPeer.h"
#include "sim/Simulator.h"

namespace pellam::sim::testing {

inline Engine& EngineIn(Simulator& sim) { return ToolEngineTestPeer::EngineOf(*sim.library().InProcessEngine()); }

}  // namespace pellam::sim::testing
