// A party member: it follows the character and fights beside her, its frame
// targets it, her friendly spells reach it, and the add-on shows it and her
// as a party to the library.
#include <gtest/gtest.h>

#include "LibraryEngine.h"
#include "SimFixture.h"
#include "abilities/Queries.h"
#include "model/CreatureTable.h"
#include "sim/Simulator.h"
#include "sim/world/Plane.h"

namespace pellam::sim {
namespace {

using testing::WorldRig;

// A priestess with Brakka at her side and a boar ahead of her, beside her way.
std::string Priestess(const std::string& boar = "damage = 0\naggro_radius = 0\n") {
  std::string text = testing::BaseScenario();
  text.replace(text.find("Démoniste"), std::string("Démoniste").size(), "Prêtresse");
  text.replace(text.find("race = Orc"), std::string("race = Orc").size(), "race = Troll");
  text.replace(text.find("power = mana 500"), std::string("power = mana 500").size(), "power = mana 1000");
  return text +
         "[member Brakka]\nhealth = 600\npower = 100\ndamage = 10\nattack_every = 1s\nspeed = 20\nhealth_regen = 5\n"
         "[creature Boar]\nhealth = 50\nspeed = 10\n" +
         boar +
         "spawn = 1015 1008 0 1\n"
         "[spell Châtiment]\ntarget = enemy\nrange = 30\neffect = damage 1\n"
         "[spell Mot de pouvoir : Robustesse]\ntarget = friend\n"
         "effect = aura for 30m on target aura Mot de pouvoir\\xC2\\xA0: Robustesse\n"
         "[bindings]\ni = Garde de l'ombre\n";
}

TEST(Party, TheMemberFollowsHerAndFightsWhatFightsHer) {
  WorldRig rig(Priestess("damage = 3\nattack_every = 2s\naggro_radius = 0\n"));
  rig.Order("C00{Z down}");
  rig.Run(3000);  // she walks 30 units; Brakka keeps up
  rig.Order("C00{Q up}|C00{D up}|C00{Z up}");
  rig.Run(1000);
  const Member& brakka = rig.world->members().at(0);
  EXPECT_LE(Distance(brakka.pos, rig.world->character().pos), 4.0);
  EXPECT_EQ(rig.log.Count(EventKind::kHit), 0);  // the boar she walked past stands where it was

  rig.world->character().facing = {-1, 0};
  rig.Order("C00{TAB}|C00_");  // she smites the boar behind her; it comes for her, and Brakka for it
  rig.Run(8000);
  EXPECT_EQ(rig.log.Count(EventKind::kKill), 1);
  EXPECT_EQ(brakka.health, 600);  // the boar keeps to her
  EXPECT_LT(rig.world->character().health, 400);
  EXPECT_FALSE(rig.world->InCombat());
}

TEST(Party, ItsFrameTargetsItAndAFriendlySpellGoesOnTheFriendTargeted) {
  WorldRig rig(Priestess());
  const std::string fortitude = "Mot de pouvoir\xC2\xA0: Robustesse";  // the two bytes, as the game shows it
  rig.Order("C00a");                                                   // no friend targeted: on herself
  EXPECT_TRUE(rig.world->character().Has(fortitude));
  EXPECT_FALSE(rig.world->members()[0].Has(fortitude));
  rig.Order("S00L167-168|C01a");  // the library's group buff: the first party frame, then the key
  rig.Run(200);
  EXPECT_EQ(rig.world->character().target, (UnitRef{UnitRef::kMember, 0}));
  EXPECT_TRUE(rig.world->members()[0].Has(fortitude));
  rig.Order("S00L167-202");  // the second frame: nobody there
  EXPECT_EQ(rig.world->character().target, (UnitRef{UnitRef::kMember, 0}));
  rig.Order("S02L056-072|C03{ESC}");
  rig.Run(400);
  EXPECT_EQ(rig.world->character().target, UnitRef{});
}

// The library sees a party: the member at its frame, the character as the
// party's last place, and the member's auras; so its group buff finds whom
// the fortitude is missing, her and then Brakka through his frame.
TEST(Party, TheLibrarySeesTheMemberItsAurasAndHerInTheParty) {
  const Scenario s = testing::ParseText(Priestess());
  testing::EventLog log;
  SimOptions options;
  options.listeners.push_back(&log);
  Simulator sim(s, options);
  for (int i = 0; i < 10; ++i) sim.StepFrame();
  Engine& e = testing::EngineIn(sim);
  const int32_t me = e.world.PlayerSlot;
  const int32_t brakka = FindCreatureInTab(e, sim.world().members()[0].id);
  ASSERT_NE(brakka, 0);
  EXPECT_EQ(e.world.At(brakka)->Name, "Brakka");
  EXPECT_EQ(e.world.At(brakka)->PartyIndex, 1);
  EXPECT_EQ(e.world.At(me)->PartyIndex, 2);
  EXPECT_EQ(e.world.At(brakka)->HP, 600);

  const std::string fortitude = "Mot de pouvoir\xC2\xA0: Robustesse";  // the two bytes, as the game shows it
  EXPECT_FALSE(ChercheBuff(e.world, e.logs, brakka, fortitude));
  for (int i = 0; i < 60; ++i) sim.StepFrame();
  EXPECT_TRUE(ChercheBuff(e.world, e.logs, me, fortitude));
  EXPECT_TRUE(ChercheBuff(e.world, e.logs, brakka, fortitude));
  bool clicked = false;
  for (const Event& ev : log.events)
    clicked = clicked || (ev.kind == EventKind::kOrder && ev.what == "S00L167-168|C01a");
  EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace pellam::sim
