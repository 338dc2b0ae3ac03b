#pragma once
// A library through the tools' door, as a tool has it: an engine of its own
// in a temporary directory (its Params.ini: ParamsFor), on the manual clock.
// The door's tests and the benchmarks drive it.
#include "common/TempDir.h"
#include "host/Tooling.h"
#include "platform/ManualPlatform.h"

namespace pellam::testing {

struct DoorEngine {
  // Writes Params.ini unless one was written already, then runs the start-up.
  void Start() {
    if (!dir.Exists("Params.ini")) dir.Write("Params.ini", ParamsFor(dir));
    engine.Start(dir.File("Params.ini"));
  }

  TempDir dir;
  ManualPlatform platform;
  ToolEngine engine{platform};
};

}  // namespace pellam::testing
