// The druid's combat rows by shape.
#include <gtest/gtest.h>

#include "decision/Scene.h"
#include "support/Cp1252.h"

namespace pellam::testing {
namespace {

// A druid in combat under "Emprise de la nature", in the shape `shape` sets up.
void RunDruid(const std::function<void(Scene&)>& shape, const std::vector<RuleCase>& cases) {
  RunCombatTable(
      "Druide",
      [&](Scene& s) {
        Scene::Aura(s.player(), "Emprise de la nature");
        shape(s);
      },
      cases);
}

// Builds its scene by hand because RunDruid would add the very aura whose absence is tested. With
// the aura on, cat shape and out of range give C00j from C1, as the first cat case shows, so C01g
// here proves that the grasp is tried before the shape's rows.
TEST(DruidCombat, GraspFirstInEveryShape) {
  Scene s("Druidesse");
  s.player().InCombat = true;
  Scene::Aura(s.player(), "Forme de félin"_w);
  s.player().OutOfRange = true;
  EXPECT_EQ(s.Combat(), "C01g");
  EXPECT_EQ(s.rule(), "Emprise");
}

// C3 weighs combo points against the enemy's health, and the cases fit one point per 20 % of it: 5
// x 20 covers 100, 3 x 20 = 60 covers 50 while 2 x 20 = 40 does not, and 1 x 20 covers 20 but not
// 21. At 0 health no point is needed. With the bite refused the same row gives rip, so the order
// changes and the rule does not.
TEST(DruidCombat, CatRows) {
  // clang-format off
  RunDruid([](Scene& s) { Scene::Aura(s.player(), "Forme de félin"_w); Scene::Aura(s.player(), "Fureur du tigre"); },
           {
               {"out of range: leave the shape", [](Scene& s) { s.player().OutOfRange = true; }, "C00j", "C1"},
               {"under 30 %: leave the shape", [](Scene& s) { s.Health(299); }, "C00j", "C1"},
               {"at 30 %: stay", [](Scene& s) { s.Health(300); }, "C00\"", "C4"},
               {"tiger's fury missing", [](Scene& s) { s.player().Buffs = {}; Scene::Aura(s.player(), "Emprise de la nature"); Scene::Aura(s.player(), "Forme de félin"_w); }, "C00-", "C2"},
               {"full enemy needs 5 points", [](Scene& s) { s.player().ComboPoints = 5; }, "C00'", "C3"},
               {"full enemy with 4 points", [](Scene& s) { s.player().ComboPoints = 4; }, "C00\"", "C4"},
               {"half enemy with 3 points", [](Scene& s) { s.target().HP = 50; s.player().ComboPoints = 3; }, "C00'", "C3"},
               {"half enemy with 2 points", [](Scene& s) { s.target().HP = 50; s.player().ComboPoints = 2; }, "C00\"", "C4"},
               {"enemy at 20 % with 1 point", [](Scene& s) { s.target().HP = 20; s.player().ComboPoints = 1; }, "C00'", "C3"},
               {"enemy at 21 % with 1 point", [](Scene& s) { s.target().HP = 21; s.player().ComboPoints = 1; }, "C00\"", "C4"},
               {"dead enemy with no point", [](Scene& s) { s.target().HP = 0; }, "C00'", "C3"},
               {"bite refused: rip", [](Scene& s) { s.player().ComboPoints = 5; s.Refuse("Morsure féroce"_w); }, "C00(", "C3"},
               {"rake on: claw", [](Scene& s) { Scene::Debuff(s.target(), "Griffure"); }, "C00é"_w, "C5"},
               {"nothing castable", [](Scene& s) { Scene::Debuff(s.target(), "Griffure"); s.Refuse("Griffe"); }, "", "combat-idle"},
           });
  // clang-format on
}

// A case reaches a later row by shutting off the ones before it: refusing Enrager gets past B2,
// the roar on the enemy gets past B6, and refusing Sonner as well leads to B8.
TEST(DruidCombat, BearRows) {
  // clang-format off
  RunDruid([](Scene& s) { Scene::Aura(s.player(), "Forme d'ours"); },
           {
               {"out of range: leave the shape", [](Scene& s) { s.player().OutOfRange = true; }, "C01i", "B1"},
               {"enrage", [](Scene&) {}, "C00è"_w, "B2"},
               {"regenerating: pause", [](Scene& s) { s.Refuse("Enrager"); Scene::Aura(s.player(), "Régénération frénétique"_w); }, "P0001", "B3"},
               {"under 35 %: regenerate", [](Scene& s) { s.Refuse("Enrager"); s.Health(349); }, "C00-", "B4"},
               {"under 35 %, regeneration refused: leave",
                [](Scene& s) { s.Refuse("Enrager"); s.Refuse("Régénération frénétique"_w); s.Health(349); }, "C01i", "B5"},
               {"roar missing", [](Scene& s) { s.Refuse("Enrager"); }, "C00'", "B6"},
               {"roar on: bash", [](Scene& s) { s.Refuse("Enrager"); Scene::Debuff(s.target(), "Rugissement démoralisant"_w); }, "C00\"", "B7"},
               {"bash refused: maul", [](Scene& s) { s.Refuse("Enrager"); s.Refuse("Sonner"); Scene::Debuff(s.target(), "Rugissement démoralisant"_w); }, "C00é"_w, "B8"},
               {"dire bear is a bear", [](Scene& s) { s.player().Buffs = {}; Scene::Aura(s.player(), "Emprise de la nature"); Scene::Aura(s.player(), "Forme d'ours redoutable"); s.player().OutOfRange = true; }, "C01i", "B1"},
           });
  // clang-format on
}

TEST(DruidCombat, CasterRows) {
  // clang-format off
  RunDruid([](Scene&) {},
           {
               {"shape change not yet seen: wait",
                [](Scene& s) { s.e().abilities.FormChangeTime = s.player().LastUpdate + 1e-6; s.Health(100); }, "", "N0"},
               {"hurt: rejuvenation", [](Scene& s) { s.Health(700); }, "C01_", "N1"},
               {"badly hurt: healing touch", [](Scene& s) { s.Health(550); Scene::Aura(s.player(), "Récupération"_w); }, "C00è"_w, "N2"},
               {"low mana, healthy: cat with its attack", [](Scene& s) { s.Power(299); s.Health(810); }, "C00j|C10&", "N3"},
               {"low mana at 80 %: bear with its attack",
                [](Scene& s) { s.Power(299); s.Health(800); Scene::Aura(s.player(), "Récupération"_w); }, "C01i|C10&", "N3"},
               {"low mana, cat refused: bear", [](Scene& s) { s.Power(299); s.Refuse("Forme de félin"_w); }, "C01i|C10&", "N3"},
               {"enough mana: moonkin with its attack", [](Scene& s) { s.Power(300); }, "C01h|C10&", "N4"},
               {"out of range with low mana: moonkin", [](Scene& s) { s.Power(100); s.player().OutOfRange = true; }, "C01h|C10&", "N4"},
               {"moonkin refused: barkskin", [](Scene& s) { s.Refuse("Forme de sélénien"_w); s.Health(900); Scene::Aura(s.player(), "Récupération"_w); }, "C01à"_w, "X1"},
               {"moonkin refused: entangling roots", [](Scene& s) { s.Refuse("Forme de sélénien"_w); }, "C00(", "X2"},
               {"under the price of every shape and spell: the melee attack",
                [](Scene& s) {
                  s.Power(100);
                  for (auto n : {"Sarments", "Essaim d'insectes", "Eclat lunaire", "Lucioles"}) Scene::Debuff(s.target(), n);
                  for (std::string_view n : {"Forme de félin"_w, std::string_view("Forme d'ours"), "Forme de sélénien"_w, std::string_view("Choc martial")}) s.Refuse(n);
                  s.target().HP = 80;
                },
                "C00&", "X10"},
           });
  // clang-format on
}

// Kept out of the tables because their cases compare an order and a rule, not a flag left behind
// by the cycle.
TEST(DruidCombat, CasterClearsOutOfRangeAfterTheMoonkinTry) {
  Scene s("Druide");
  s.player().InCombat = true;
  Scene::Aura(s.player(), "Emprise de la nature");
  s.player().OutOfRange = true;
  // An out of range caster gets C01h from the moonkin row, so the cycle goes on to the roots only
  // if that shape is refused.
  s.Refuse("Forme de sélénien"_w);
  EXPECT_EQ(s.Combat(), "C00(");
  EXPECT_FALSE(s.player().OutOfRange);
}

TEST(DruidCombat, MoonkinRows) {
  // clang-format off
  RunDruid([](Scene& s) { Scene::Aura(s.player(), "Forme de sélénien"_w); },
           {
               {"hurt: leave the shape", [](Scene& s) { s.Health(499); }, "C01h", "S1"},
               {"low mana: leave the shape", [](Scene& s) { s.Power(199); }, "C01h", "S1"},
               {"roots", [](Scene&) {}, "C00(", "X2"},
               {"swarm", [](Scene& s) { Scene::Debuff(s.target(), "Sarments"); }, "C01é"_w, "X3"},
               {"moonfire",
                [](Scene& s) { Scene::Debuff(s.target(), "Sarments"); Scene::Debuff(s.target(), "Essaim d'insectes"); },
                "C01'", "X4"},
               {"faerie fire",
                [](Scene& s) {
                  for (auto n : {"Sarments", "Essaim d'insectes", "Eclat lunaire"}) Scene::Debuff(s.target(), n);
                },
                "C01ç"_w, "X5"},
           });
  RunDruid(
      [](Scene& s) {
        Scene::Aura(s.player(), "Forme de sélénien"_w);
        for (auto n : {"Sarments", "Essaim d'insectes", "Eclat lunaire", "Lucioles"}) Scene::Debuff(s.target(), n);
      },
      {
          {"shock", [](Scene&) {}, "C00k", "X6"},
          {"treants on a fresh enemy", [](Scene& s) { s.Refuse("Choc martial"); }, "C01=|S05L512-384", "X7"},
          {"starfire", [](Scene& s) { s.Refuse("Choc martial"); s.target().HP = 80; }, "C00\"", "X8"},
          {"wrath", [](Scene& s) { s.Refuse("Choc martial"); s.Refuse("Feu stellaire"); s.target().HP = 80; }, "C00-", "X9"},
          // Nothing to cast is no reason to stand still while hit.
          {"no mana for wrath: the moonkin's melee attack", [](Scene& s) { s.Refuse("Choc martial"); s.target().HP = 80; s.Power(300); }, "C00&", "X10"},
          {"the melee attack refused: nothing", [](Scene& s) { s.Refuse("Choc martial"); s.Refuse("Attaque Sélénien"_w); s.target().HP = 80; s.Power(300); }, "", "combat-idle"},
      });
  // clang-format on
}

}  // namespace
}  // namespace pellam::testing
