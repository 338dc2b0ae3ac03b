#include "abilities/Availability.h"

#include "abilities/SpellTable.h"
#include "engine/Engine.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {

bool SpellExist(Engine& e, std::string_view spell) {
  e.logs.Trace("SpellExist");
  if (FindManaCost(e.abilities, spell) != 0) return true;
  e.logs.LogMessage(Cat("Le sortilège "_w, spell, " n'existe pas"));
  return false;
}

bool CanCastSpell(Engine& e, std::string_view spell) {
  e.logs.Trace("CanCastSpell");
  const int32_t place = FindManaCost(e.abilities, spell);
  if (place == 0) return false;
  const TCreature* player = e.world.Player();
  if (player == nullptr) return false;
  return player->Level >= e.abilities.ManaCosts[static_cast<std::size_t>(place)].Ranks[1].MinLevel;
}

bool PossibleToLaunch(Engine& e, std::string_view spell) {
  e.logs.Trace("PossibleToLaunch");
  // In this order, and a test after the first refusal is not run at all.
  bool possible = EnoughManaForSpell(e, spell) && CooldownDispo(e, spell) && CanCastSpell(e, spell) &&
                  SpellExist(e, spell);
  if (spell == "Tir" || spell == "Tir automatique") {
    const TCreature* player = e.world.Player();
    if (player == nullptr || player->EquippedItems[TCreature::kRangedSlot].Equipped == 0) possible = false;
  }
  return possible;
}

}  // namespace pellam
