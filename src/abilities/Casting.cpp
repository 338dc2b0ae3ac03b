#include "abilities/Casting.h"

#include "abilities/Availability.h"
#include "abilities/KeyTable.h"
#include "abilities/SpellTable.h"
#include "engine/Engine.h"
#include "support/Text.h"

namespace pellam {

void CastSpell(Engine& e, std::string_view spell, int32_t delay, std::string& order) {
  e.logs.Trace("CastSpell");
  if (!PossibleToLaunch(e, spell)) return;

  const TCreature* player = e.world.Player();
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.Rows) {
      if (row.Name != spell) continue;
      if (!row.Race.empty() && (player == nullptr || player->RaceName != row.Race)) continue;
      order = BuildKeyOrder(e, row, delay);
    }
  }
  // The cooldown starts even when no row gave keys, so a spell without keys is
  // not asked for again at once.
  AddCooldown(e, spell);
  if (!order.empty()) {
    e.logs.LogMessage(Cat("Cast ", spell));
  } else {
    e.logs.LogMessage(Cat("Refuse de lancer ", spell));
  }
  e.logs.Trace("fin CastSpell");
}

}  // namespace pellam
