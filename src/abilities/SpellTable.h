#pragma once
// Spell costs and cooldowns from ManaCooldowns.txt, and the running cooldowns.
#include <cstdint>
#include <string_view>

namespace pellam {

struct Engine;
struct AbilitiesState;

void LoadManaCooldowns(Engine& e);
bool EnoughManaForSpell(Engine& e, std::string_view spell);
void AddCooldown(Engine& e, std::string_view spell);
bool CooldownDispo(Engine& e, std::string_view spell);
void MiseAJourCooldown(Engine& e);

// The place (1..999) of the first ManaCosts / Cooldowns entry of that name, 0
// when there is none. The 1000th place is never searched. No trace line.
int32_t FindManaCost(const AbilitiesState& abilities, std::string_view spell);
int32_t FindCooldown(const AbilitiesState& abilities, std::string_view spell);

}  // namespace pellam
