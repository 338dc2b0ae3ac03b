#include "abilities/Queries.h"

#include "abilities/AbilitiesState.h"
#include "abilities/AbilitiesView.h"
#include "abilities/Casting.h"
#include "logs/Logs.h"
#include "model/ModelView.h"
#include "model/World.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {

bool ChercheBuff(const World& world, QueryLog log, int32_t slot, std::string_view aura) {
  log.Trace("ChercheBuff");
  const TCreature* creature = world.At(slot);
  if (creature == nullptr) return false;  // slot 0: no creature meant
  bool found = false;
  // Every place is looked at; each match writes its own line.
  for (int i = 1; i <= TCreature::kAuraSlots; ++i) {
    if (creature->Buffs[static_cast<std::size_t>(i)].Spell.Name == aura) {
      found = true;
      log.Trace(Cat("Trouvé buff "_w, aura, " sur ", creature->Name));
    }
  }
  for (int i = 1; i <= TCreature::kAuraSlots; ++i) {
    if (creature->Debuffs[static_cast<std::size_t>(i)].Spell.Name == aura) {
      found = true;
      log.Trace(Cat("Trouvé debuff "_w, aura));
    }
  }
  return found;
}

int32_t CountSacADosItem(const World& world, QueryLog log, std::string_view item) {
  log.Trace("CountSacADosItem");
  int32_t count = 0;
  if (const TCreature* player = world.Player()) {
    // Only the first 50 bag places count.
    for (int i = 1; i <= 50; ++i) {
      const TItem& bag_item = player->BagItems[static_cast<std::size_t>(i)];
      if (bag_item.Name == item) count = WrapAdd(count, bag_item.Count);
    }
  }
  log.LogMessage(Cat(count, " ", item));
  return count;
}

bool HasTarget(const World& world, QueryLog log, int32_t slot) {
  log.Trace("HasTarget");
  const TCreature* creature = world.At(slot);
  if (creature == nullptr) return false;
  const TCreature* target = world.At(creature->TargetSlot);
  if (target == nullptr) return false;  // 0: the target is not in the table
  return target->Name != "PasDeCible";
}

void UseInventoryItem(ModelView v, std::string_view /*item*/, std::string& order) {
  v.logs.Trace("UseInventoryItem");
  // Items are not used by key: the caller's next rule takes over.
  order.clear();
}

void PrendreFormeHumaine(AbilitiesView v, std::string& order) {
  v.logs.Trace("PrendreFormeHumaine");
  order.clear();
  const int32_t player = v.world.PlayerSlot;
  const auto has = [&](std::string_view shape) { return ChercheBuff(v.world, v.logs, player, shape); };
  if (has("Forme d'ours redoutable") || has("Forme d'ours")) CastSpell(v, "Forme d'ours off", 0, order);
  if (has("Forme de félin"_w)) CastSpell(v, "Forme de félin off"_w, 0, order);
  if (has("Forme de sélénien"_w)) CastSpell(v, "Forme de sélénien off"_w, 0, order);
  v.abilities.FormChangeTime = v.Now();
}

void GestionSoins(AbilitiesView v, int32_t missing_health, std::string& order) {
  v.logs.Trace("GestionSoins");
  // The smallest heal that covers the wound and can be cast now.
  if (missing_health < 170) {
    CastSpell(v, "Soins inférieurs"_w, 0, order);
    if (!order.empty()) return;
  }
  if (missing_health < 804) {
    CastSpell(v, "Soins", 0, order);
    if (!order.empty()) return;
  }
  CastSpell(v, "Soins supérieurs"_w, 0, order);
}

}  // namespace pellam
