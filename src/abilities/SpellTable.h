#pragma once
// Spell costs and cooldowns from ManaCooldowns.txt, and the running cooldowns.
#include <cstdint>
#include <string_view>

namespace pellam {

struct AbilitiesView;
struct AbilitiesState;

void LoadManaCooldowns(AbilitiesView v);
bool EnoughManaForSpell(AbilitiesView v, std::string_view spell);
void AddCooldown(AbilitiesView v, std::string_view spell);
bool CooldownDispo(AbilitiesView v, std::string_view spell);
void MiseAJourCooldown(AbilitiesView v);

// The place (1..999) of the first ManaCosts / Cooldowns entry of that name, 0
// when there is none. The 1000th place is never searched. No trace line.
int32_t FindManaCost(const AbilitiesState& abilities, std::string_view spell);
int32_t FindCooldown(const AbilitiesState& abilities, std::string_view spell);

}  // namespace pellam
