#pragma once
// The engine behind the tools' door, for the tests of the layers: a test that
// drives a tool (the simulator, a session) looks at the library's model as
// the layers hold it.
#include "engine/Engine.h"
#include "host/Tooling.h"

namespace pellam {

struct ToolEngineTestPeer {
  static Engine& EngineOf(ToolEngine& engine) { return *engine.engine_; }
};

}  // namespace pellam
