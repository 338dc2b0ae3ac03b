/*
 * Decides whether a spell may be cast now, which CastSpell asks through PossibleToLaunch before it
 * builds any keys. The level and existence tests look the name up with FindManaCost, where place 0
 * means not found.
 */
#include "abilities/Availability.h"

#include "abilities/AbilitiesState.h"
#include "abilities/AbilitiesView.h"
#include "abilities/SpellTable.h"
#include "logs/Logs.h"
#include "model/World.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {

bool SpellExist(AbilitiesView v, std::string_view spell) {
  v.logs.Trace("SpellExist");
  if (FindManaCost(v.abilities, spell) != 0) return true;
  v.logs.LogMessage(Cat("Le sortilège "_w, spell, " n'existe pas"));
  return false;
}

bool CanCastSpell(AbilitiesView v, std::string_view spell) {
  v.logs.Trace("CanCastSpell");
  const int32_t place = FindManaCost(v.abilities, spell);
  if (place == 0) return false;
  const TCreature* player = v.world.Player();
  if (player == nullptr) return false;
  // An entry whose first rank has MinLevel 0 passes here at any level; in PossibleToLaunch,
  // EnoughManaForSpell has refused it before.
  return player->Level >= v.abilities.ManaCosts[static_cast<std::size_t>(place)].Ranks[1].MinLevel;
}

bool PossibleToLaunch(AbilitiesView v, std::string_view spell) {
  v.logs.Trace("PossibleToLaunch");
  // In this order, and a test after the first refusal is not run at all.
  bool possible = EnoughManaForSpell(v, spell) && CooldownDispo(v, spell) && CanCastSpell(v, spell) &&
                  SpellExist(v, spell);
  // Both shots also need an equipped ranged item. This can only turn a yes into a no.
  if (spell == "Tir" || spell == "Tir automatique") {
    const TCreature* player = v.world.Player();
    if (player == nullptr || player->EquippedItems[TCreature::kRangedSlot].Equipped == 0) possible = false;
  }
  return possible;
}

}  // namespace pellam
