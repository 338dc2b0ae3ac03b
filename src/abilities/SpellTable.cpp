// Placeholder until this unit is written.
#include "abilities/SpellTable.h"

#include "host/Engine.h"

namespace pellam {

void LoadManaCooldowns(Engine&) {}
bool EnoughManaForSpell(Engine&, std::string_view) { return false; }
void AddCooldown(Engine&, std::string_view) {}
bool CooldownDispo(Engine&, std::string_view) { return true; }
void MiseAJourCooldown(Engine&) {}

}  // namespace pellam
