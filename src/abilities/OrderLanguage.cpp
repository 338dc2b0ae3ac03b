// Placeholder until this unit is written.
#include "abilities/OrderLanguage.h"

#include "host/Engine.h"

namespace pellam {

std::string DelaiToStr(Engine&, int32_t) { return "00"; }

}  // namespace pellam
