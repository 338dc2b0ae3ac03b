// The world's values that a scenario may set to match the game: the global
// cooldown (1.5 s unless set), how soon moving refuses a spell, how soon a
// released movement key stops her, how far her approach key walks. Each
// default is what the world did before it had a field.
#include <gtest/gtest.h>

#include "SimFixture.h"

namespace pellam::sim {
namespace {

using testing::WorldRig;

const char kBoar[] = "[creature Boar]\nhealth = 80\ndamage = 0\naggro_radius = 0\nspawn = 1020 1000 0 1\n";
const char kSpells[] = "[spell Corruption]\ntarget = enemy\nrange = 60\neffect = damage 1\n"
                       "[spell Trait de l'ombre]\ntarget = enemy\nrange = 60\ncast = 2s\neffect = damage 30\n"
                       "[bindings]\np = Création de Pierre d'âme\n";

// The base scenario with `world` added to its [world] section and `character` in place of its cooldown.
std::string With(const std::string& world, const std::string& character = "global_cooldown = 0s\n",
                 const char* creatures = kBoar) {
  std::string text = testing::BaseScenario();
  text.replace(text.find("global_cooldown = 0s\n"), 21, character);
  text.replace(text.find("[world]\n"), 8, "[world]\n" + world);
  return text + creatures + kSpells;
}

std::vector<std::string> Refusals(const WorldRig& rig) {
  std::vector<std::string> out;
  for (const Event& e : rig.log.events) {
    if (e.kind == EventKind::kCastRefused) out.push_back(e.detail);
  }
  return out;
}

TEST(Fidelity, TheGlobalCooldownIsTheGamesUnlessTheScenarioSetsIt) {
  EXPECT_EQ(testing::ParseText(With("", "")).character.global_cooldown, 1500);
  EXPECT_EQ(ParseScenarioFile(testing::ExamplesDir() + "/warlock.sim").character.global_cooldown, 1000);

  WorldRig rig(With("", ""));
  rig.Order("C00{TAB}|C00(");  // cast at 0
  rig.Run(1000);
  rig.Order("C00(");  // 1 s later: the cooldown runs
  rig.Run(500);
  rig.Order("C00(");  // 1.5 s: it is over
  EXPECT_EQ(rig.log.Count(EventKind::kCast), 2);
  EXPECT_EQ(Refusals(rig), std::vector<std::string>{"global cooldown"});
}

TEST(Fidelity, MovingRefusesASpellAtOnceOrOnceSheHasMovedForTheScenariosTime) {
  // At once, by default: a cast 200 ms into the walk is refused.
  WorldRig now(With(""));
  now.Order("C00{TAB}|C00{Z down}");
  now.Run(200);
  now.Order("C00{è down}|C01{è up}");
  EXPECT_EQ(Refusals(now), std::vector<std::string>{"moving"});

  // After half a second: the cast starts, and the walk cuts it short at 500 ms.
  WorldRig late(With("moving_refusal = 500ms\n"));
  late.Order("C00{TAB}|C00{Z down}");
  late.Run(200);
  late.Order("C00{è down}|C01{è up}");
  EXPECT_EQ(late.log.Count(EventKind::kCast), 1);
  late.Run(200);
  EXPECT_NE(late.world->character().casting, nullptr);
  late.Run(200);
  EXPECT_EQ(late.world->character().casting, nullptr);
  late.Order("C00{è down}|C01{è up}");
  EXPECT_EQ(Refusals(late), (std::vector<std::string>{"interrupted by moving", "moving"}));
}

TEST(Fidelity, AReleasedKeyStopsHerAtOnceOrAfterTheScenariosDelay) {
  for (const bool delayed : {false, true}) {
    WorldRig rig(With(delayed ? "stop_delay = 300ms\n" : ""));
    rig.Order("C00{TAB}|C00{Z down}");
    rig.Run(1000);
    EXPECT_EQ(rig.world->character().pos.x, 1010);  // 10 units a second
    // Released and a spell at once: still going, she has it refused for moving.
    rig.Order("C00{Z up}|C00{è down}|C01{è up}");
    rig.Run(1000);
    EXPECT_DOUBLE_EQ(rig.world->character().pos.x, delayed ? 1013 : 1010) << delayed;
    EXPECT_EQ(Refusals(rig), delayed ? std::vector<std::string>{"moving"} : std::vector<std::string>{}) << delayed;
  }
}

TEST(Fidelity, TheApproachKeyWalksToItsRangeOrAsFarAsTheScenarioSays) {
  const char far_boar[] = "[creature Boar]\nhealth = 80\ndamage = 0\naggro_radius = 0\nspawn = 1090 1000 0 1\n";
  for (const bool limited : {false, true}) {
    WorldRig rig(With(limited ? "approach_distance = 20\n" : "", "global_cooldown = 0s\n", far_boar));
    rig.Order("C00{TAB}|C00ù");
    rig.Run(8000);
    // Within the approach range (30) of the boar at 1090, or 20 units on.
    EXPECT_DOUBLE_EQ(rig.world->character().pos.x, limited ? 1020 : 1060) << limited;
    EXPECT_FALSE(rig.world->character().approaching);
  }
  EXPECT_EQ(testing::ParseText(With("approach_distance = none\n")).world.approach_distance, 0);
}

}  // namespace
}  // namespace pellam::sim
