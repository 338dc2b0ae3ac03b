#pragma once
// Spell costs and cooldowns from ManaCooldowns.txt, and the running cooldowns.
#include <string_view>

namespace pellam {

struct Engine;

void LoadManaCooldowns(Engine& e);
bool EnoughManaForSpell(Engine& e, std::string_view spell);
void AddCooldown(Engine& e, std::string_view spell);
bool CooldownDispo(Engine& e, std::string_view spell);
void MiseAJourCooldown(Engine& e);

}  // namespace pellam
