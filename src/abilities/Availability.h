#pragma once
#include <string_view>

namespace pellam {

struct Engine;

bool SpellExist(Engine& e, std::string_view spell);
bool CanCastSpell(Engine& e, std::string_view spell);
bool PossibleToLaunch(Engine& e, std::string_view spell);

}  // namespace pellam
