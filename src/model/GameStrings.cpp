// Placeholder until this unit is written.
#include "model/GameStrings.h"

#include "host/Engine.h"

namespace pellam {

void LoadChainesDeCaracteres(Engine&) {}

}  // namespace pellam
