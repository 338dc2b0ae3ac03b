#include "abilities/Availability.h"

#include "abilities/AbilitiesState.h"
#include "abilities/SpellTable.h"
#include "model/World.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {

bool SpellExist(const AbilitiesState& abilities, QueryLog log, std::string_view spell) {
  log.Trace("SpellExist");
  if (FindManaCost(abilities, spell) != 0) return true;
  log.LogMessage(Cat("Le sortilège "_w, spell, " n'existe pas"));
  return false;
}

bool CanCastSpell(const World& world, const AbilitiesState& abilities, QueryLog log, std::string_view spell) {
  log.Trace("CanCastSpell");
  const int32_t place = FindManaCost(abilities, spell);
  if (place == 0) return false;
  const TCreature* player = world.Player();
  if (player == nullptr) return false;
  return player->Level >= abilities.ManaCosts[static_cast<std::size_t>(place)].Ranks[1].MinLevel;
}

bool PossibleToLaunch(const World& world, const AbilitiesState& abilities, QueryLog log, std::string_view spell) {
  log.Trace("PossibleToLaunch");
  // In this order, and a test after the first refusal is not run at all.
  bool possible = EnoughManaForSpell(world, abilities, log, spell) && CooldownDispo(abilities, log, spell) &&
                  CanCastSpell(world, abilities, log, spell) && SpellExist(abilities, log, spell);
  if (spell == "Tir" || spell == "Tir automatique") {
    const TCreature* player = world.Player();
    if (player == nullptr || player->EquippedItems[TCreature::kRangedSlot].Equipped == 0) possible = false;
  }
  return possible;
}

}  // namespace pellam
