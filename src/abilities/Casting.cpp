#include "abilities/Casting.h"

#include "abilities/AbilitiesState.h"
#include "abilities/AbilitiesView.h"
#include "abilities/Availability.h"
#include "abilities/KeyTable.h"
#include "abilities/SpellTable.h"
#include "logs/Logs.h"
#include "model/World.h"
#include "support/Text.h"

namespace pellam {

void CastSpell(AbilitiesView v, std::string_view spell, int32_t delay, std::string& order) {
  v.logs.Trace("CastSpell");
  if (!PossibleToLaunch(v.world, v.abilities, v.logs, spell)) return;

  const TCreature* player = v.world.Player();
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.Rows) {
      if (row.Name != spell) continue;
      if (!row.Race.empty() && (player == nullptr || !KeyRowIsForRace(row, player->RaceName))) continue;
      order = BuildKeyOrder(v, row, delay);
    }
  }
  // The cooldown starts even when no row gave keys, so a spell without keys is
  // not asked for again at once.
  AddCooldown(v, spell);
  if (!order.empty()) {
    v.abilities.LastCast = std::string(spell);
    v.abilities.LastCastTime = v.Now();
    v.logs.LogMessage(Cat("Cast ", spell));
  } else {
    v.logs.LogMessage(Cat("Refuse de lancer ", spell));
  }
  v.logs.Trace("fin CastSpell");
}

void TakeBackRefusedCast(AbilitiesView v) {
  AbilitiesState& a = v.abilities;
  if (a.LastCast.empty()) return;
  const TCreature* player = v.world.Player();
  if (player != nullptr && player->CastComplaintTime > a.LastCastTime) {
    v.logs.Trace("TakeBackRefusedCast");
    RemoveCooldown(v, a.LastCast);
  }
  a.RangeRefused.clear();
  if (player != nullptr && player->OutOfRangeTime > a.LastCastTime) a.RangeRefused = a.LastCast;
  a.LastCast.clear();
}

}  // namespace pellam
