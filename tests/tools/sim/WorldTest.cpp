// The simulated game's rules: fights, death and the way back, loot, casts
// cut short, walls and the pet.
#include <gtest/gtest.h>

#include "pellam/Cp1252Text.h"
#include "SimFixture.h"

namespace pellam::sim {
namespace {

using testing::WorldRig;

std::string W(const char* utf8) { return cli::Utf8ToCp1252(utf8).value(); }

std::string WithBoar(const std::string& boar, const std::string& more = "") {
  return testing::BaseScenario() + "[creature Boar]\n" + boar + "spawn = 1020 1000 0 1\n" + more +
         "[bindings]\np = Création de Pierre d'âme\n";
}

TEST(World, ACreatureNearbyAttacksEveryIntervalFromMeleeRange) {
  WorldRig rig(WithBoar("health = 80\ndamage = 7\nattack_every = 2s\naggro_radius = 25\nspeed = 10\n"));
  rig.Run(100);
  EXPECT_TRUE(rig.world->InCombat());
  // It runs the 15 units to melee range in 1.5 s, hits on arrival, then every 2 s.
  rig.Run(1300);
  EXPECT_EQ(rig.world->character().health, 400);
  rig.Run(100);
  EXPECT_EQ(rig.world->character().health, 393);
  rig.Run(1800);
  EXPECT_EQ(rig.world->character().health, 393);
  rig.Run(200);
  EXPECT_EQ(rig.world->character().health, 386);
}

TEST(World, DeathReleaseAndTheWayBackToTheCorpse) {
  WorldRig rig(WithBoar("health = 80\ndamage = 500\naggro_radius = 25\nspeed = 100\n"));
  rig.Run(500);
  const Character& me = rig.world->character();
  ASSERT_TRUE(me.dead);
  EXPECT_EQ(rig.log.Count(EventKind::kDeath), 1);
  EXPECT_FALSE(rig.world->InCombat());  // the boar gives up
  const Point corpse = me.corpse;

  rig.Order("S00L513-200");  // the dialog's button: release
  EXPECT_TRUE(me.ghost);
  EXPECT_TRUE(me.Has(W("Fantôme")));
  EXPECT_EQ(me.pos.x, 2000);  // at the graveyard
  rig.Order("C00{Q up}|C00{D up}|C00{Z up}|S10L513-200");  // too far: nothing
  rig.Run(1100);
  EXPECT_TRUE(me.ghost);
  EXPECT_EQ(rig.log.Count(EventKind::kResurrection), 0);

  rig.world->character().pos = {corpse.x - 30, corpse.y};  // back within reach, away from the boar
  rig.Order("C00{Q up}|C00{D up}|C00{Z up}|S10L513-200");
  rig.Run(1100);
  EXPECT_FALSE(me.dead);
  EXPECT_FALSE(me.Has(W("Fantôme")));
  EXPECT_EQ(me.health, 200);  // half of it
  EXPECT_EQ(rig.log.Count(EventKind::kResurrection), 1);
}

TEST(World, ADeadCreatureIsLootedThroughItsWindow) {
  WorldRig rig(WithBoar("health = 20\ndamage = 0\naggro_radius = 0\n",
                        "[spell Corruption]\ntarget = enemy\nrange = 60\neffect = dot 10 every 1s for 10s\n"));
  rig.Order("C00{TAB}|C01(");
  rig.Run(2500);
  ASSERT_EQ(rig.log.Count(EventKind::kKill), 1);
  rig.Order("S01R812-400");  // no window yet: nothing to click
  rig.Run(200);
  rig.Order("C00;");
  rig.Run(300);
  EXPECT_FALSE(rig.world->character().loot_open);  // the window takes half a second
  rig.Run(300);
  EXPECT_TRUE(rig.world->character().loot_open);
  rig.Order("S01R700-400");  // beside the item
  rig.Run(200);
  EXPECT_EQ(rig.log.Count(EventKind::kLoot), 0);
  rig.Order("S01R812-400|P0460");
  rig.Run(200);
  EXPECT_EQ(rig.log.Count(EventKind::kLoot), 1);
  EXPECT_FALSE(rig.world->character().loot_open);
  rig.Order("C00;");  // a corpse is looted once
  rig.Run(1000);
  EXPECT_FALSE(rig.world->character().loot_open);
}

TEST(World, WalkingStopsACastAndTheGameRefusesToStartOne) {
  WorldRig rig(WithBoar("health = 80\ndamage = 0\naggro_radius = 0\n",
                        "[spell Trait de l'ombre]\ntarget = enemy\nrange = 60\ncast = 2s\neffect = damage 30\n"));
  rig.Order("C00{TAB}|C00{è down}|C01{è up}");
  rig.Run(1000);
  EXPECT_NE(rig.world->character().casting, nullptr);
  rig.Order("C00{Z down}");
  rig.Run(1500);
  EXPECT_EQ(rig.world->character().casting, nullptr);
  EXPECT_EQ(rig.world->TargetCreature()->health, 80);  // cut short: no damage
  rig.Order("C00{è down}|C01{è up}");  // still walking
  EXPECT_EQ(rig.log.Count(EventKind::kCast), 1);
  EXPECT_EQ(rig.log.Count(EventKind::kCastRefused), 2);
}

TEST(World, WallsStopTheWalk) {
  const std::string text = testing::BaseScenario();
  const std::size_t character = text.find("[character]");
  const std::string walled =
      text.substr(0, character) + "obstacle = 1015 900 1015 1100\n" + text.substr(character);
  WorldRig rig(walled + "[bindings]\np = Création de Pierre d'âme\n");
  rig.Order("C00{Z down}");
  rig.Run(3000);
  EXPECT_GE(rig.world->character().pos.x, 1014);
  EXPECT_LT(rig.world->character().pos.x, 1015);
}

TEST(World, ThePetFightsWhatFightsTheCharacter) {
  WorldRig rig(WithBoar("health = 50\ndamage = 10\nattack_every = 1s\naggro_radius = 25\nspeed = 10\n",
                        "[pet Grikk]\nhealth = 200\ndamage = 10\nattack_every = 1s\nspeed = 20\nat_start = yes\n"
                        "[spell Assist Pet Démoniste]\neffect = assist\n"));
  rig.Run(300);  // the boar comes for her; the pet goes for the boar
  EXPECT_TRUE(rig.world->PetInCombat());
  rig.Order("C00o");  // her target: the pet's
  ASSERT_NE(rig.world->TargetCreature(), nullptr);
  rig.Run(8000);
  EXPECT_EQ(rig.log.Count(EventKind::kKill), 1);  // the pet's five blows
  EXPECT_LT(rig.world->character().health, 400);  // the boar kept to her, whom it noticed first
  EXPECT_EQ(rig.world->pet().health, 200);
  EXPECT_FALSE(rig.world->InCombat());
  EXPECT_FALSE(rig.world->PetInCombat());
}

}  // namespace
}  // namespace pellam::sim
