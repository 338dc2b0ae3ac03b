// The simulated game's rules: fights, death and the way back, loot, casts
// cut short, walls and the pet; stuns, a feigned death, ranged attacks too
// close, the pet's happiness, and creatures that cast.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "pellam/Cp1252Text.h"
#include "sim/world/Plane.h"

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
  EXPECT_EQ(me.pos.x, 2000);                               // at the graveyard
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
  rig.Order("C00{è down}|C01{è up}");                  // still walking
  EXPECT_EQ(rig.log.Count(EventKind::kCast), 1);
  EXPECT_EQ(rig.log.Count(EventKind::kCastRefused), 2);
}

TEST(World, WallsStopTheWalk) {
  const std::string text = testing::BaseScenario();
  const std::size_t character = text.find("[character]");
  const std::string walled = text.substr(0, character) + "obstacle = 1015 900 1015 1100\n" + text.substr(character);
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

TEST(World, WallsHideWhatIsBehindThemAndCreaturesGoRoundThem) {
  const std::string text = testing::BaseScenario();
  const std::size_t character = text.find("[character]");
  // A wall across the way to a boar 30 units ahead.
  const std::string walled = text.substr(0, character) + "obstacle = 1015 980 1015 1020\n" + text.substr(character);
  WorldRig rig(walled + "[creature Boar]\nhealth = 80\ndamage = 5\nattack_every = 1s\naggro_radius = 70\nspeed = 10\n"
                        "spawn = 1030 1000 0 1\n[bindings]\np = Création de Pierre d'âme\n");
  rig.Order("C00{TAB}");
  EXPECT_EQ(rig.world->TargetCreature(), nullptr);  // out of sight
  rig.Run(1000);
  EXPECT_FALSE(rig.world->InCombat());  // nor does it see her
  const Creature& boar = rig.world->creatures()[0];
  rig.world->character().pos = {1000, 1050};  // in sight past the wall's end: it comes round it
  rig.Run(8000);
  EXPECT_TRUE(rig.world->InCombat());
  EXPECT_LE(Distance(boar.pos, rig.world->character().pos), 6);
  EXPECT_LT(rig.world->character().health, 400);
}

TEST(World, AStunKeepsACreatureStillAndAFeignedDeathWithoutPetEndsItsFight) {
  const std::string boar = "health = 200\ndamage = 10\nattack_every = 1s\naggro_radius = 30\nspeed = 10\n";
  WorldRig rig(WithBoar(boar, "[spell Sonner]\ntarget = enemy\nrange = 30\neffect = stun for 3s\n"
                              "[spell Feindre la mort]\ntarget = self\neffect = feign for 10s\n"));
  rig.Order("C00{TAB}");
  rig.world->Cast("Sonner", rig.now);  // it had noticed her: stunned where it stood
  rig.Run(2900);
  EXPECT_EQ(rig.world->character().health, 400);
  EXPECT_EQ(rig.world->creatures()[0].pos.x, 1020);  // it did not move either
  rig.Run(2000);
  EXPECT_LT(rig.world->character().health, 400);

  rig.world->Cast("Feindre la mort", rig.now);  // no pet: it gives up
  EXPECT_FALSE(rig.world->InCombat());
  EXPECT_TRUE(rig.world->character().Has("Feindre la mort"));
  rig.Order("C00{Z down}");  // moving ends a feigned death
  rig.Run(200);
  EXPECT_FALSE(rig.world->character().Has("Feindre la mort"));
}

TEST(World, AFeignedDeathTurnsTheFightToThePet) {
  WorldRig rig(WithBoar("health = 200\ndamage = 10\nattack_every = 1s\naggro_radius = 30\nspeed = 10\n",
                        "[pet Grondeur]\nhealth = 300\ndamage = 0\nat_start = yes\n"
                        "[spell Feindre la mort]\ntarget = self\neffect = feign for 10s\n"));
  rig.Run(1000);
  ASSERT_EQ(rig.world->creatures()[0].victim.kind, UnitRef::kCharacter);
  rig.world->Cast("Feindre la mort", rig.now);
  EXPECT_EQ(rig.world->creatures()[0].victim.kind, UnitRef::kPet);
  const double health = rig.world->character().health;
  rig.Run(3000);
  EXPECT_EQ(rig.world->character().health, health);
  EXPECT_LT(rig.world->pet().health, 300);
}

TEST(World, RangedAttacksWantRoomAndTheShotWaitsForIt) {
  WorldRig rig(
      WithBoar("health = 200\ndamage = 0\naggro_radius = 0\n",
               "[spell Tir automatique]\ntarget = enemy\nrange = 50\nmin_range = 8\neffect = wand 10 every 1s\n"));
  rig.Order("C00{TAB}");
  Creature& boar = const_cast<Creature&>(*rig.world->TargetCreature());
  boar.pos = {1005, 1000};
  rig.world->Cast("Tir automatique", rig.now);
  EXPECT_EQ(rig.log.events.back().detail, "too close");
  EXPECT_EQ(rig.world->character().complaints.too_close, 1);  // for the add-on's next player line
  boar.pos = {1020, 1000};
  rig.world->Cast("Tir automatique", rig.now);
  rig.Run(1500);
  EXPECT_EQ(boar.health, 180);
  boar.pos = {1005, 1000};  // it came close: the shot waits
  rig.Run(2000);
  EXPECT_EQ(boar.health, 180);
}

TEST(World, APetLosesHappinessOverTimeAndFeedingBringsItBack) {
  WorldRig rig(testing::BaseScenario() +
               "[pet Grondeur]\nhealth = 300\ndamage = 5\nat_start = yes\nhappiness = 3\nhappiness_loss = 10s\n"
               "[spell Nourrir le familier]\ntarget = pet\nuses = food 1\n"
               "effect = feed 1 for 5s aura Effet Nourrir le familier\n"
               "[bindings]\np = Création de Pierre d'âme\n");
  rig.world->character().items[static_cast<int>(Item::kFood)] = 1;
  rig.Run(10000);
  EXPECT_EQ(rig.world->pet().happiness, 2);
  rig.Run(20000);
  EXPECT_EQ(rig.world->pet().happiness, 1);  // and no lower
  rig.Run(10000);
  EXPECT_EQ(rig.world->pet().happiness, 1);
  rig.world->Cast("Nourrir le familier", rig.now);
  EXPECT_TRUE(rig.world->pet().Has("Effet Nourrir le familier"));
  rig.Run(4000);
  EXPECT_EQ(rig.world->pet().happiness, 1);  // when the meal is over
  rig.Run(1100);
  EXPECT_EQ(rig.world->pet().happiness, 2);
  EXPECT_EQ(rig.world->character().items[static_cast<int>(Item::kFood)], 0);
}

TEST(World, ACasterCreatureCastsStandingAndAnInterruptStopsIt) {
  WorldRig rig(WithBoar("health = 200\ndamage = 1\naggro_radius = 0\nspeed = 10\nspell = Eclair\nspell_damage = 30\n"
                        "spell_cast = 2s\nspell_every = 10s\nspell_range = 30\n",
                        "[spell Contresort]\ntarget = enemy\nrange = 30\neffect = interrupt\n"
                        "[spell Trait]\ntarget = enemy\nrange = 30\neffect = damage 1\n"));
  rig.Order("C00{TAB}");
  rig.world->Cast("Trait", rig.now);  // it wakes, 20 units off, and casts at once
  rig.Run(1000);
  const Creature& c = rig.world->creatures()[0];
  EXPECT_GT(c.cast_end, 0);
  EXPECT_EQ(c.pos.x, 1020);
  rig.Run(1100);
  EXPECT_EQ(rig.world->character().health, 370);
  rig.Run(10000);  // its next cast, which she stops
  ASSERT_GT(c.cast_end, 0);
  rig.world->Cast("Contresort", rig.now);
  EXPECT_EQ(c.cast_end, 0);
  rig.Run(5000);
  int bolts = 0;
  for (const Event& e : rig.log.events) bolts += e.kind == EventKind::kHit && e.amount == 30;
  EXPECT_EQ(bolts, 1);  // and then only its melee blows, once it came to her
  EXPECT_LT(rig.world->character().health, 370);
}

}  // namespace
}  // namespace pellam::sim
