/*
 * Tests whether a spell can be cast now; PossibleToLaunch combines the separate checks.
 */
#pragma once
#include <string_view>

namespace pellam {

struct AbilitiesView;

bool SpellExist(AbilitiesView v, std::string_view spell);
bool CanCastSpell(AbilitiesView v, std::string_view spell);
bool PossibleToLaunch(AbilitiesView v, std::string_view spell);

}  // namespace pellam
