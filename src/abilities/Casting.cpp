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
    for (const KeyRow& row : group.rows) {
      if (row.name != spell) continue;
      if (!row.race.empty() && (player == nullptr || !KeyRowIsForRace(row, player->RaceName))) continue;
      order = BuildKeyOrder(v, row, delay);
    }
  }
  // The cooldown starts even when no row gave keys, so a spell without keys is
  // not asked for again at once.
  AddCooldown(v, spell);
  if (!order.empty()) {
    v.abilities.last_cast.assign(spell);
    v.abilities.last_cast_time = v.Now();
    v.logs.LogMessage(Cat("Cast ", spell));
  } else {
    v.logs.LogMessage(Cat("Refuse de lancer ", spell));
  }
  v.logs.Trace("fin CastSpell");
}

void TakeBackRefusedCast(AbilitiesView v) {
  AbilitiesState& a = v.abilities;
  // What the game refused for range is news of this decision only: a
  // decision that casts nothing must not find an older refusal here.
  a.range_refused.clear();
  if (a.last_cast.empty()) return;
  const TCreature* player = v.world.Player();
  if (player != nullptr && player->cast_complaint_time > a.last_cast_time) {
    v.logs.Trace("TakeBackRefusedCast");
    RemoveCooldown(v, a.last_cast);
  }
  if (player != nullptr && player->out_of_range_time > a.last_cast_time) a.range_refused = a.last_cast;
  a.last_cast.clear();
}

}  // namespace pellam
