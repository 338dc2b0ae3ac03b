#include "decision/Scene.h"

#include <gtest/gtest.h>

#include <set>

#include "abilities/KeyTable.h"
#include "abilities/SpellTable.h"
#include "decision/Combat.h"
#include "decision/Cycle.h"
#include "decision/OutOfCombat.h"
#include "support/Cp1252.h"

namespace pellam::testing {

std::string SpellFile(const std::vector<std::string>& without) {
  std::set<std::string> seen(without.begin(), without.end());
  std::string out;
  auto add = [&](std::string_view name) {
    if (!seen.insert(std::string(name)).second) return;
    out += std::string(name) + "\r\n10\r\n1\r\n1000\r\n";
  };
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) add(row.name);
  }
  add("Création de Pierre de soins"_w);
  return out;
}

Scene::Scene(std::string_view class_name, const std::vector<std::string>& unknown_spells) {
  t.dir.Write("ManaCooldowns.txt", SpellFile(unknown_spells));
  t.Start();
  World& w = e().world;
  const double now = e().Now();

  TCreature& p = player();
  p.Id = 1;
  p.Name = "Moi";
  p.ClassName = std::string(class_name);
  p.RaceName = "Tauren";
  p.Level = 60;
  p.HP = p.MaxHP = 1000;
  p.Mana = p.MaxMana = 1000;
  p.Zone = "Durotar";
  p.X = 4000;
  p.Y = 4000;
  p.TargetSlot = kTarget;
  p.PetSlot = kPet;
  p.EquippedItems[TCreature::kRangedSlot].Equipped = 1;
  p.LastUpdate = now;
  w.PlayerSlot = kPlayer;

  TCreature& tg = target();
  tg.Id = 2;
  tg.Name = "Sanglier";
  tg.HP = tg.MaxHP = 100;
  tg.LastUpdate = now;
  // The world's own target slot is separate from the player's TargetSlot; a test that clears the
  // latter leaves this one on the boar.
  w.CurrentTargetSlot = kTarget;

  TCreature& pt = pet();
  pt.Id = 3;
  pt.Name = "Familier";
  pt.HP = pt.MaxHP = 500;
  pt.Mana = pt.MaxMana = 100;
  pt.PetHappiness = 3;
  pt.LastUpdate = now;
}

namespace {
void PutAura(std::array<TBuff, TCreature::kAuraSlots + 1>& places, std::string_view name) {
  // Places count from 1, which is why the array has one extra. When all are taken the aura is
  // dropped silently.
  for (int i = 1; i <= TCreature::kAuraSlots; ++i) {
    TBuff& b = places[static_cast<std::size_t>(i)];
    if (b.Spell.Name.empty()) {
      b.Spell.Name = std::string(name);
      return;
    }
  }
}
}  // namespace

void Scene::Aura(TCreature& c, std::string_view name) { PutAura(c.Buffs, name); }
void Scene::Debuff(TCreature& c, std::string_view name) { PutAura(c.Debuffs, name); }

void Scene::Bag(int index, std::string_view name, int32_t count) {
  TItem& item = player().BagItems[static_cast<std::size_t>(index)];
  item.Name = std::string(name);
  item.Count = count;
}

void Scene::Refuse(std::string_view spell) { AddCooldown(e(), spell); }

std::string Scene::Combat() {
  // Calls the branch directly: the clock stays put and the checks IA makes beforehand are skipped.
  std::string order;
  GestionCombat(e(), order);
  return order;
}

std::string Scene::OutOfCombat() {
  std::string order;
  GestionHorsCombat(e(), order);
  return order;
}

std::string Scene::Cycle(double ms) {
  t.platform.AdvanceMs(ms);
  std::string order;
  IA(e(), order);
  return order;
}

bool Scene::Journaled(std::string_view text) {
  for (const std::string_view line : e().logs.journal()) {
    // Matches the end of a line, so whatever precedes the text is ignored. The length test comes
    // first because the subtraction is unsigned and would wrap on a shorter line.
    if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
  }
  return false;
}

namespace {
void RunRuleTable(std::string_view class_name, bool in_combat, const std::function<void(Scene&)>& base,
                  const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(std::string(c.what));
    Scene s(class_name);
    if (in_combat) s.player().InCombat = true;
    // The shared base comes before the case's setup, so a case can override what the base put in
    // place.
    base(s);
    c.setup(s);
    EXPECT_EQ(in_combat ? s.Combat() : s.OutOfCombat(), c.order);
    EXPECT_EQ(s.rule(), c.rule);
  }
}
}  // namespace

void RunCombatTable(std::string_view class_name, const std::function<void(Scene&)>& base,
                    const std::vector<RuleCase>& cases) {
  RunRuleTable(class_name, true, base, cases);
}

void RunOutOfCombatTable(std::string_view class_name, const std::function<void(Scene&)>& base,
                         const std::vector<RuleCase>& cases) {
  RunRuleTable(class_name, false, base, cases);
}

}  // namespace pellam::testing
