#include "decision/Classes.h"

#include "decision/Combat.h"
#include "decision/Druid.h"
#include "decision/OutOfCombat.h"
#include "model/Creature.h"
#include "support/Cp1252.h"

namespace pellam {
namespace {

// The druid row sets both lists and a rotation: RotationDruide picks in combat, while the lists
// feed RulesOf.
const ClassRules kClasses[] = {
    {"Démoniste"_w, {}, kWarlockCombat, nullptr, kWarlockOutOfCombat, &kWarlockPull, {}},
    {"Chaman", {}, {}, nullptr, kShamanOutOfCombat, nullptr, {}},
    {"Prêtre"_w, "Prêtresse"_w, kPriestCombat, nullptr, kPriestOutOfCombat, &kPriestPull, {}},
    // A hunter feigning death is out of combat and waits in its rotation.
    {"Chasseur", "Chasseresse", kHunterCombat, nullptr, kHunterOutOfCombat, &kHunterPull, "Feindre la mort"},
    {"Druide", "Druidesse", kDruidCombat, RotationDruide, kDruidOutOfCombat, &kDruidPull, {}},
    {"Mage", {}, kMageCombat, nullptr, kMageOutOfCombat, &kMagePull, {}},
};

}  // namespace

std::span<const ClassRules> ClassTable() { return kClasses; }

const ClassRules* ClassOf(const TCreature& player) {
  for (const ClassRules& row : kClasses) {
    // Without the empty test, a player whose ClassName is still empty would match the first row,
    // which has no feminine form.
    if (player.ClassName == row.name || (!row.feminine.empty() && player.ClassName == row.feminine)) return &row;
  }
  return nullptr;
}

std::span<const Rule> ClosingRules() { return kClosingOutOfCombat; }

}  // namespace pellam
