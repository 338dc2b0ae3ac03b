#pragma once
// Whether a spell can be cast now. The tests read the player's record and the
// spell tables, and write only their trace and status lines: the rules'
// conditions ask them too.
#include <string_view>

#include "logs/QueryLog.h"

namespace pellam {

struct AbilitiesState;
struct World;

bool SpellExist(const AbilitiesState& abilities, QueryLog log, std::string_view spell);
bool CanCastSpell(const World& world, const AbilitiesState& abilities, QueryLog log, std::string_view spell);
bool PossibleToLaunch(const World& world, const AbilitiesState& abilities, QueryLog log, std::string_view spell);

}  // namespace pellam
