// Placeholder until this unit is written.
#include "abilities/Casting.h"

#include "host/Engine.h"

namespace pellam {

void CastSpell(Engine&, std::string_view, int32_t, std::string&) {}

}  // namespace pellam
