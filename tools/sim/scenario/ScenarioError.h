#pragma once
#include "pellam/FileFault.h"

namespace pellam::sim {

// A fault of a scenario (pellam/FileFault.h: the file, the line, the field):
// in its file, or in what it asks of the library (a zone it does not know,
// a key the bindings leave open, more creatures than the game texts can name).
class ScenarioError : public cli::FileFault {
 public:
  using FileFault::FileFault;
};

}  // namespace pellam::sim
