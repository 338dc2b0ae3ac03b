#include "abilities/Queries.h"

#include "abilities/Casting.h"
#include "engine/Engine.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {

bool ChercheBuff(Engine& e, int32_t slot, std::string_view aura) {
  e.logs.Trace("ChercheBuff");
  const TCreature* creature = e.world.At(slot);
  if (creature == nullptr) return false;  // slot 0: no creature meant
  bool found = false;
  // Every place is looked at; each match writes its own line.
  for (int i = 1; i <= TCreature::kAuraSlots; ++i) {
    if (creature->Buffs[static_cast<std::size_t>(i)].Spell.Name == aura) {
      found = true;
      e.logs.Trace(Cat("Trouvé buff "_w, aura, " sur ", creature->Name));
    }
  }
  for (int i = 1; i <= TCreature::kAuraSlots; ++i) {
    if (creature->Debuffs[static_cast<std::size_t>(i)].Spell.Name == aura) {
      found = true;
      e.logs.Trace(Cat("Trouvé debuff "_w, aura));
    }
  }
  return found;
}

int32_t CountSacADosItem(Engine& e, std::string_view item) {
  e.logs.Trace("CountSacADosItem");
  int32_t count = 0;
  if (const TCreature* player = e.world.Player()) {
    // Only the first 50 bag places count.
    for (int i = 1; i <= 50; ++i) {
      const TItem& bag_item = player->BagItems[static_cast<std::size_t>(i)];
      if (bag_item.Name == item) count = WrapAdd(count, bag_item.Count);
    }
  }
  e.logs.LogMessage(Cat(count, " ", item));
  return count;
}

bool HasTarget(Engine& e, int32_t slot) {
  e.logs.Trace("HasTarget");
  const TCreature* creature = e.world.At(slot);
  if (creature == nullptr) return false;
  const TCreature* target = e.world.At(creature->TargetSlot);
  if (target == nullptr) return false;  // 0: the target is not in the table
  return target->Name != "PasDeCible";
}

void UseInventoryItem(Engine& e, std::string_view /*item*/, std::string& order) {
  e.logs.Trace("UseInventoryItem");
  // Items are not used by key: the caller's next rule takes over.
  order.clear();
}

void PrendreFormeHumaine(Engine& e, std::string& order) {
  e.logs.Trace("PrendreFormeHumaine");
  order.clear();
  const int32_t player = e.world.PlayerSlot;
  if (ChercheBuff(e, player, "Forme d'ours redoutable") || ChercheBuff(e, player, "Forme d'ours")) {
    CastSpell(e, "Forme d'ours off", 0, order);
  }
  if (ChercheBuff(e, player, "Forme de félin"_w)) CastSpell(e, "Forme de félin off"_w, 0, order);
  if (ChercheBuff(e, player, "Forme de sélénien"_w)) CastSpell(e, "Forme de sélénien off"_w, 0, order);
  e.abilities.FormChangeTime = e.Now();
}

void GestionSoins(Engine& e, int32_t missing_health, std::string& order) {
  e.logs.Trace("GestionSoins");
  // The smallest heal that covers the wound and can be cast now.
  if (missing_health < 170) {
    CastSpell(e, "Soins inférieurs"_w, 0, order);
    if (!order.empty()) return;
  }
  if (missing_health < 804) {
    CastSpell(e, "Soins", 0, order);
    if (!order.empty()) return;
  }
  CastSpell(e, "Soins supérieurs"_w, 0, order);
}

}  // namespace pellam
