// Placeholder until this unit is written.
#include "intake/RecordInterpreter.h"

#include "host/Engine.h"

namespace pellam {

void EnregistrerInfo(Engine&, int32_t, int32_t) {}

}  // namespace pellam
