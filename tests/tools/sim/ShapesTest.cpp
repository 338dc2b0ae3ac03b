// A druid's shapes: the power each brings and her own kept aside, the bar of
// each shape, combo points and finishers, and the melee swing.
#include <gtest/gtest.h>

#include "LibraryEngine.h"
#include "SimFixture.h"
#include "pellam/Cp1252Text.h"
#include "sim/Simulator.h"

namespace pellam::sim {
namespace {

using testing::WorldRig;

std::string W(const char* utf8) { return cli::Utf8ToCp1252(utf8).value(); }

// A druid with a boar in melee range in front of her (it does not move or hit
// unless the test says so), and the bars of her shapes.
std::string Druid(const std::string& boar = "damage = 0\naggro_radius = 0\n", const std::string& more = "") {
  std::string text = testing::BaseScenario();
  text.replace(text.find("Démoniste"), std::string("Démoniste").size(), "Druidesse");
  text.replace(text.find("race = Orc"), std::string("race = Orc").size(), "race = Tauren");
  return text + "power_regen = 5\n" +
         "[shape Forme de félin]\npower = energy 100\nstart_power = 40\npower_regen = 10 10\n"
         "[shape Forme d'ours]\npower = rage 100\nstart_power = 20\npower_regen = -2 0\npower_per_hit = 4 2\n"
         "damage_taken = 0.5\n"
         "[creature Boar]\nhealth = 200\nspeed = 10\n" +
         boar +
         "spawn = 1005 1000 0 1\n"
         "[spell Forme de félin]\neffect = shape\n"
         "[spell Forme d'ours]\neffect = shape\n"
         "[spell Griffe]\ntarget = enemy\nrange = 6\nshape = Forme de félin\neffect = damage 20\neffect = combo 1\n"
         "[spell Morsure féroce]\ntarget = enemy\nrange = 6\nshape = Forme de félin\neffect = finisher 10\n"
         "[spell Attaque Félin]\ntarget = enemy\nrange = 100\nshape = Forme de félin\neffect = attack 5 every 1s\n"
         "[spell Mutiler]\ntarget = enemy\nrange = 6\nshape = Forme d'ours\neffect = damage 30\n"
         "[spell Colère]\ntarget = enemy\nrange = 30\neffect = damage 10\n"
         "[spell Boire eau]\neffect = drink 10 for 20s\n" +
         more +
         "[bindings]\n& = Attaque Druide\né = Essaim d'insectes\n\" = Feu stellaire\n' = Eclat lunaire\n"
         "( = Sarments\n- = Colère\nè = Toucher guérisseur\nh = Forme de sélénien\ni = Forme d'ours\n"
         "j = Forme de félin\n"
         "[bindings Forme de félin]\n& = Attaque Félin\né = Griffe\n' = Morsure féroce\n"
         "[bindings Forme d'ours]\né = Mutiler\n";
}

TEST(Shapes, AShapeBringsItsPowerWhileHerOwnWaitsAsideAndComesBack) {
  WorldRig rig(Druid());
  const Character& me = rig.world->character();
  rig.Order("C00j");  // the cat: paid from her mana (10 in this rig)
  EXPECT_TRUE(me.Has(W("Forme de félin")));
  EXPECT_EQ(me.power_kind, 3);
  EXPECT_EQ(me.max_power, 100);
  EXPECT_EQ(me.power, 40);
  EXPECT_EQ(me.own_power, 490);
  rig.Run(1000);
  EXPECT_EQ(me.power, 50);       // energy at the shape's rate
  EXPECT_EQ(me.own_power, 495);  // her mana at her own
  rig.Order("C01i");             // straight into the bear (its key comes 100 ms on): paid from her mana again
  rig.Run(200);
  EXPECT_FALSE(me.Has(W("Forme de félin")));
  EXPECT_TRUE(me.Has(W("Forme d'ours")));
  EXPECT_EQ(me.power_kind, 1);
  EXPECT_DOUBLE_EQ(me.power, 19.8);       // 20 on taking it, ebbing out of combat
  EXPECT_DOUBLE_EQ(me.own_power, 486.0);  // 495.5 less 10, and a tenth of a second
  rig.Run(2900);
  EXPECT_NEAR(me.power, 14.0, 1e-9);
  rig.Order("C01i");  // the bear's key again leaves it, for nothing
  rig.Run(200);
  EXPECT_EQ(me.shape, -1);
  EXPECT_EQ(me.power_kind, 0);
  EXPECT_EQ(me.max_power, 500);
  EXPECT_EQ(me.power, 500);
}

TEST(Shapes, RageComesFromBlowsTakenAndDealtAndTheBearTakesLess) {
  WorldRig rig(Druid("damage = 20\nattack_every = 2s\naggro_radius = 0\n"));
  const Character& me = rig.world->character();
  rig.Order("C01i");
  rig.Run(200);
  rig.Order("C00{TAB}|C00é");  // her mauling of the boar: paid, then the blow dealt
  EXPECT_EQ(rig.world->TargetCreature()->health, 170);
  EXPECT_DOUBLE_EQ(me.power, 19.8 - 10 + 2);
  rig.Run(100);               // the boar hits back at once; in combat rage does not ebb
  EXPECT_EQ(me.health, 390);  // half of 20
  EXPECT_DOUBLE_EQ(me.power, 11.8 + 4);
}

TEST(Shapes, EachShapeHasItsOwnBarAndItsOwnSpells) {
  struct Case {
    const char* shape_key;  // "" for none
    const char* order;
    const char* spell;  // what the bar holds on the key
  };
  const Case cases[] = {
      {"", "C00é", "Essaim d'insectes"}, {"C00j", "C00é", "Griffe"},     {"C01i", "C00é", "Mutiler"},
      {"", "C05é", "Essaim d'insectes"},  // whatever the delay: the key is what counts
      {"C00j", "C00(", "Sarments"},       // a key the cat's bar does not name: her own bar's
      {"C00j", "C00&", "Attaque Félin"}, {"", "C00&", "Attaque Druide"},
  };
  for (const Case& c : cases) {
    WorldRig rig(Druid());
    if (*c.shape_key != '\0') rig.Order(c.shape_key);
    rig.Run(200);
    rig.log.events.clear();
    rig.Order(c.order);
    rig.Run(1000);
    ASSERT_FALSE(rig.log.events.empty()) << c.order;
    EXPECT_EQ(rig.log.events.back().what, W(c.spell)) << c.shape_key << " " << c.order;
  }

  // Spells of another shape, and drinking in one, the game refuses.
  WorldRig rig(Druid());
  rig.world->Cast(W("Griffe"), 0);
  rig.Order("C00j");
  rig.world->Cast(W("Colère"), 0);
  rig.world->Cast(W("Boire eau"), 0);
  std::vector<std::string> refused;
  for (const Event& e : rig.log.events) {
    if (e.kind == EventKind::kCastRefused) refused.push_back(e.what + ": " + e.detail);
  }
  EXPECT_EQ(refused, (std::vector<std::string>{"Griffe: not in this shape", W("Colère: not in this shape"),
                                               "Boire eau: not in this shape"}));
}

TEST(Shapes, TheBarIsTheOneOfTheShapeSheIsInWhenTheKeyIsPressed) {
  WorldRig rig(Druid());
  rig.Order("C00{TAB}|C00j|C10&");  // the library's cat with its opening attack
  rig.Run(1100);
  std::vector<std::string> casts;
  for (const Event& e : rig.log.events) {
    if (e.kind == EventKind::kCast) casts.push_back(e.what);
  }
  EXPECT_EQ(casts, (std::vector<std::string>{W("Forme de félin"), W("Attaque Félin")}));
}

TEST(Shapes, ComboPointsBelongToTheirTargetAndFinishersSpendThem) {
  WorldRig rig(Druid("damage = 0\naggro_radius = 0\n",
                     "[creature Pig]\nhealth = 200\ndamage = 0\naggro_radius = 0\nspawn = 996 1000 0 1\n"));
  const Character& me = rig.world->character();
  rig.Order("C00j|C00{TAB}");
  rig.Order("C00é");
  rig.Order("C00é");
  EXPECT_EQ(me.combo, 2);
  const Creature* first = rig.world->TargetCreature();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->health, 160);
  rig.Order("C00'");  // 10 a point
  EXPECT_EQ(first->health, 140);
  EXPECT_EQ(me.combo, 0);
  rig.Order("C00'");
  EXPECT_EQ(rig.log.events.back().detail, "no combo points");

  rig.Order("C00é");  // a point on the first; another target has none
  rig.world->ClearTarget(rig.now);
  rig.world->character().facing = {-1, 0};  // toward the pig, behind her until now
  rig.Order("C00{TAB}");
  ASSERT_NE(rig.world->TargetCreature(), first);
  rig.Run(2000);  // the energy for it
  rig.Order("C00'");
  EXPECT_EQ(rig.log.events.back().detail, "no combo points");
}

TEST(Shapes, TheSwingHitsFromMeleeRangeWaitsOutOfItAndEndsWithItsTarget) {
  WorldRig rig(Druid());
  rig.Order("C00{TAB}|C00j|C00&");  // no global cooldown before the swing
  rig.Run(1500);
  Creature* boar = const_cast<Creature*>(rig.world->TargetCreature());
  EXPECT_EQ(boar->health, 190);  // at once, then a second later
  boar->pos = {1030, 1000};      // beyond her reach
  rig.Run(3000);
  EXPECT_EQ(boar->health, 190);
  boar->pos = {1005, 1000};
  rig.Run(1000);
  EXPECT_EQ(boar->health, 185);
  boar->health = 5;
  rig.Run(2000);
  EXPECT_EQ(boar->state, Creature::kDead);
  EXPECT_EQ(rig.world->character().swing, nullptr);
}

// What the add-on tells the library of a shape: the power kind of the
// profile, the shape's power, and the combo points on her target.
TEST(Shapes, TheLibrarySeesTheShapesPowerAndTheComboPoints) {
  const Scenario s = testing::ParseText(Druid());
  Simulator sim(s, SimOptions{});
  sim.StepFrame();
  sim.world().Cast(W("Forme de félin"), sim.now());
  sim.world().TargetNearest(sim.now());
  for (int i = 0; i < 10; ++i) sim.StepFrame();  // the energy for a claw
  sim.world().Cast(W("Griffe"), sim.now());
  for (int i = 0; i < 10; ++i) sim.StepFrame();
  const TCreature* me = testing::EngineIn(sim).world.Player();
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->MaxMana, 100);
  EXPECT_EQ(me->ComboPoints, 1);
  EXPECT_EQ(static_cast<int>(me->PowerType), 3);
}

}  // namespace
}  // namespace pellam::sim
