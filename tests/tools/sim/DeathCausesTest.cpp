// Why she died, as the world tells it: small worlds built to kill her each
// way, played with orders given by hand (so that no decision of the library's
// changes how she dies), and the cause and the evidence her death names.
#include <gtest/gtest.h>

#include <functional>

#include "SimFixture.h"
#include "sim/Report.h"
#include "sim/Simulator.h"
#include "sim/Stats.h"
#include "sim/Timeline.h"
#include "sim/world/DeathCauses.h"

namespace pellam::sim {
namespace {

using testing::WorldRig;

// A boar that comes for her from 20 units ahead and strikes hard every second.
std::string Boar(const char* name, const char* spawn, int damage = 50) {
  return std::string("[creature ") + name + "]\nhealth = 80\ndamage = " + std::to_string(damage) +
         "\nattack_every = 1s\naggro_radius = 25\nspeed = 10\nspawn = " + spawn + "\n";
}

const std::string kBindings = "[bindings]\np = Création de Pierre d'âme\n";
const std::string kCorruption = "[spell Corruption]\ntarget = enemy\nrange = 30\neffect = damage 1\n";

struct DeathCase {
  const char* name;
  std::string creatures;  // beside the base scenario and Corruption
  ClassCombat combat;
  std::function<void(WorldRig&)> before;  // once, at the start
  std::function<void(WorldRig&)> each;    // then every 1.1 s, as the library's pace
  DeathCause cause;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

void Nothing(WorldRig&) {}
void TargetNearest(WorldRig& rig) { rig.Order("C00{TAB}"); }
void CastCorruption(WorldRig& rig) { rig.Order("C00{TAB}|C01("); }

// Plays until she dies (a minute at most) and returns her death.
const Event* PlayToDeath(WorldRig& rig, const DeathCase& c) {
  c.before(rig);
  for (int step = 0; step < 55 && !rig.world->character().dead; ++step) {
    c.each(rig);
    rig.Run(1100);
  }
  for (const Event& e : rig.log.events) {
    if (e.kind == EventKind::kDeath) return &e;
  }
  return nullptr;
}

class DeathCauseOf : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathCauseOf, TheWorldNamesTheFirstCauseThatHolds) {
  const DeathCase& c = GetParam();
  WorldRig rig(testing::BaseScenario() + kCorruption + c.creatures + kBindings, c.combat);
  const Event* death = PlayToDeath(rig, c);
  ASSERT_NE(death, nullptr) << "she lived";
  ASSERT_NE(death->death, nullptr);
  EXPECT_EQ(DeathCauseName(death->death->cause), std::string(DeathCauseName(c.cause)));
  // Whoever struck her in her last seconds is named, with the blows and the damage.
  ASSERT_FALSE(death->death->struck_by.empty());
  for (const DeathEvidence::Striker& s : death->death->struck_by) {
    EXPECT_FALSE(s.who.name.empty());
    EXPECT_GT(s.who.id, 0);
    EXPECT_GT(s.blows, 0);
    EXPECT_GT(s.damage, 0);
  }
}

const ClassCombat kWarlock{true, {"Corruption"}};

INSTANTIATE_TEST_SUITE_P(
    SmallWorlds, DeathCauseOf,
    ::testing::Values(
        // The library leaves a class without combat rules alone: whatever else holds, that is why.
        DeathCase{
            "NoCombatRules", Boar("Boar", "1020 1000 0 1"), {false, {}}, Nothing, Nothing, DeathCause::kNoCombatRules},
        // Struck with nothing targeted, she never takes a target.
        DeathCase{"NoTarget", Boar("Boar", "1020 1000 0 1"), kWarlock, Nothing, Nothing, DeathCause::kNoTarget},
        // Three strike her too, but she never had a target: that comes first.
        DeathCase{"NoTargetAmongMany", Boar("Boar", "1020 1000 4 3"), kWarlock, Nothing, Nothing,
                  DeathCause::kNoTarget},
        // Her mana below what Corruption costs (10): every cast refused for power.
        DeathCase{"OutOfPower", Boar("Boar", "1020 1000 4 3"), kWarlock,
                  [](WorldRig& rig) { rig.world->character().power = 5; }, CastCorruption, DeathCause::kOutOfPower},
        // A caster at 50 units, her Corruption reaching 30: every cast refused for range.
        DeathCase{"OutOfRange",
                  "[creature Shaman]\nhealth = 80\ndamage = 0\naggro_radius = 60\nspeed = 0.1\n"
                  "spell = Eclair\nspell_damage = 60\nspell_cast = 1s\nspell_every = 2s\nspell_range = 60\n"
                  "spawn = 1050 1000 0 1\n",
                  kWarlock, Nothing, CastCorruption, DeathCause::kOutOfRange},
        // She targets a boar ahead and backs away from it, into another's reach behind her.
        DeathCase{"FledInto",
                  "[creature Boar]\nhealth = 80\ndamage = 0\naggro_radius = 0\nspawn = 1030 1000 0 1\n"
                  "[creature Raptor]\nhealth = 80\ndamage = 80\nattack_every = 1s\naggro_radius = 10\n"
                  "speed = 12\nspawn = 970 1000 0 1\n",
                  kWarlock,
                  [](WorldRig& rig) {
                    rig.Order("C00{TAB}");
                    rig.Run(100);
                    rig.Order("C00{S down}");
                  },
                  Nothing, DeathCause::kFledInto},
        // Three boars at once, a target taken, nothing short of power or range.
        DeathCase{"Outnumbered", Boar("Boar", "1020 1000 4 3"), kWarlock, Nothing, TargetNearest,
                  DeathCause::kOutnumbered},
        // One boar too strong for her, fought with her target: no cause of the list.
        DeathCase{"Other", Boar("Boar", "1020 1000 0 1"), kWarlock, Nothing, CastCorruption, DeathCause::kOther}),
    [](const ::testing::TestParamInfo<DeathCase>& param) { return std::string(param.param.name); });

TEST(DeathCauses, TheEvidenceShowsTheLastCastsAndWhoStruckAndTheTimelineWritesIt) {
  WorldRig rig(testing::BaseScenario() + kCorruption +
                   "[creature Shaman]\nhealth = 80\ndamage = 0\naggro_radius = 60\nspeed = 0.1\n"
                   "spell = Eclair\nspell_damage = 60\nspell_cast = 1s\nspell_every = 2s\nspell_range = 60\n"
                   "spawn = 1050 1000 0 1\n" +
                   kBindings,
               kWarlock);
  const DeathCase c{"", "", kWarlock, Nothing, CastCorruption, DeathCause::kOutOfRange};
  const Event* death = PlayToDeath(rig, c);
  ASSERT_NE(death, nullptr);
  const DeathEvidence& d = *death->death;
  ASSERT_EQ(d.casts.size(), DeathWitness::kEvidenceCasts);
  for (const DeathEvidence::Attempt& a : d.casts) {
    EXPECT_EQ(a.spell, "Corruption");
    EXPECT_EQ(a.refused, "out of range");
    EXPECT_LE(a.t, death->t);
  }
  ASSERT_EQ(d.struck_by.size(), 1u);
  EXPECT_EQ(d.struck_by[0].who.name, "Shaman 1");
  EXPECT_EQ(d.struck_by[0].who.id, rig.world->creatures()[0].id);
  EXPECT_EQ(d.struck_by[0].damage, 60.0 * d.struck_by[0].blows);

  const std::string line = TimelineLine(*death);
  EXPECT_NE(line.find(R"("cause":"out-of-range","evidence":{"casts":[{"t_ms":)"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("spell":"Corruption","refused":"out of range"})"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("struck_by":[{"name":"Shaman 1","id":)"), std::string::npos) << line;

  // The summary counts the death under its cause.
  Stats stats;
  for (const Event& e : rig.log.events) stats.OnEvent(e);
  EXPECT_EQ(stats.summary().deaths, 1);
  EXPECT_EQ(stats.summary().deaths_by_cause[static_cast<std::size_t>(DeathCause::kOutOfRange)], 1);
  EXPECT_NE(SummaryJson(1, stats.summary())
                .find(R"("deaths":1,"deaths_by_cause":{"no-combat-rules":0,)"
                      R"("no-target":0,"out-of-power":0,"out-of-range":1,)"),
            std::string::npos);
}

// The whole loop: the library's class table decides whether her class has combat rules.
TEST(DeathCauses, AClassTheLibraryDoesNotPlayDiesForWantOfCombatRules) {
  std::string text = testing::BaseScenario() + Boar("Boar", "1020 1000 0 1", 100);
  text.replace(text.find("class = Démoniste"), 17, "class = Guerrier");
  const Scenario s = testing::ParseText(text);
  SimOptions o;
  o.duration = 60000;
  Simulator sim(s, o);
  const Summary r = sim.Run();
  ASSERT_GE(r.deaths, 1) << SummaryText(s, 1, r);
  EXPECT_EQ(r.deaths_by_cause[static_cast<std::size_t>(DeathCause::kNoCombatRules)], r.deaths);
  EXPECT_NE(SummaryText(s, 1, r).find("deaths " + std::to_string(r.deaths) + " (no-combat-rules " +
                                      std::to_string(r.deaths) + ")"),
            std::string::npos);
}

}  // namespace
}  // namespace pellam::sim
