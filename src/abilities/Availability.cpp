// Placeholder until this unit is written.
#include "abilities/Availability.h"

#include "host/Engine.h"

namespace pellam {

bool SpellExist(Engine&, std::string_view) { return false; }
bool CanCastSpell(Engine&, std::string_view) { return false; }
bool PossibleToLaunch(Engine&, std::string_view) { return false; }

}  // namespace pellam
