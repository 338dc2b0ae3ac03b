// The whole loop: the bundled scenarios played for their length, every class
// with a rotation, the wall that the stuck recovery gets round, and the same
// run twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "SimFixture.h"
#include "common/TempDir.h"
#include "pellam/Cp1252Text.h"
#include "sim/Report.h"
#include "sim/SimPlatform.h"
#include "sim/Simulator.h"
#include "sim/Timeline.h"
#include "sim/world/Plane.h"

namespace pellam::sim {
namespace {

Scenario Bundled(const std::string& name) { return ParseScenarioFile(testing::ExamplesDir() + "/" + name); }

// What went wrong, for the failure message: refusals and unread orders.
std::string Why(const Scenario& s, const Summary& summary) { return SummaryText(s, 1, summary); }

// A run of `duration` with every event kept in `log`.
Summary RunLogged(const Scenario& s, Ms duration, testing::EventLog& log, uint64_t seed = 1) {
  SimOptions o;
  o.seed = seed;
  o.duration = duration;
  o.listeners.push_back(&log);
  Simulator sim(s, o);
  return sim.Run();
}

TEST(Simulator, AnHourOfTheWarlockKillsAndNeverDiesNorStandsIdle) {
  const Scenario s = Bundled("warlock.sim");
  SimOptions o;
  o.duration = 3600000;
  Simulator sim(s, o);
  const Summary r = sim.Run();
  EXPECT_EQ(r.simulated_ms, 3600000);
  EXPECT_GE(r.kills, 30) << Why(s, r);
  EXPECT_GE(r.loots, r.kills / 2) << Why(s, r);
  EXPECT_EQ(r.deaths, 0) << Why(s, r);
  EXPECT_LE(r.longest_idle, 60000) << Why(s, r);
  EXPECT_EQ(r.unreadable_orders, 0) << Why(s, r);
  EXPECT_EQ(r.message_boxes, 0) << Why(s, r);
  EXPECT_EQ(r.fighting + r.resting + r.walking + r.looting + r.idle + r.dead, r.simulated_ms);
  // The rotation as the rules give it: curses, bolts and the drink.
  for (const char* spell : {"Malédiction d'agonie", "Corruption", "Immolation", "Trait de l'ombre", "Boire eau"}) {
    EXPECT_GT(r.casts.count(cli::Utf8ToCp1252(spell).value()), 0u) << spell;
  }
}

// How long the class scenarios run: an hour, or a quarter of one in the
// sanitizer build, where the loop runs several times slower.
#ifdef PELLAM_SIM_SHORT_RUNS
constexpr Ms kClassRun = 15 * 60000;
constexpr bool kWholeHour = false;
#else
constexpr Ms kClassRun = 3600000;
constexpr bool kWholeHour = true;
#endif

struct ClassRun {
  const char* file;
  int kills_an_hour;                // at least, in proportion to the run
  std::vector<const char*> spells;  // the rules at work: cast within the first quarter of an hour
  std::vector<const char*> orders;  // and these orders given
  std::vector<const char*> powers;  // the kinds of power she has, in the position events
};

void PrintTo(const ClassRun& c, std::ostream* os) { *os << c.file; }

class ClassScenario : public ::testing::TestWithParam<ClassRun> {};

TEST_P(ClassScenario, KillsNeverDiesNorStandsIdleAndItsRulesAreAtWork) {
  const ClassRun& c = GetParam();
  const Scenario s = Bundled(c.file);
  testing::EventLog log;
  const Summary r = RunLogged(s, kClassRun, log);
  EXPECT_GE(r.kills, c.kills_an_hour * kClassRun / 3600000) << Why(s, r);
  EXPECT_EQ(r.deaths, 0) << Why(s, r);
  EXPECT_LE(r.longest_idle, 60000) << Why(s, r);
  EXPECT_EQ(r.unreadable_orders, 0) << Why(s, r);
  EXPECT_EQ(r.message_boxes, 0) << Why(s, r);
  for (const auto& [why, n] : r.refused) EXPECT_EQ(why.find("not in the scenario"), std::string::npos) << why;
  EXPECT_EQ(r.fighting + r.resting + r.walking + r.looting + r.idle + r.dead, r.simulated_ms);
  for (const char* spell : c.spells) {
    EXPECT_GT(r.casts.count(cli::Utf8ToCp1252(spell).value()), 0u) << spell << "\n" << Why(s, r);
  }
  std::set<std::string> orders, powers;
  for (const Event& e : log.events) {
    if (e.kind == EventKind::kOrder) orders.insert(e.what);
    if (e.kind == EventKind::kPosition) powers.insert(PowerKindName(e.vitals.power_kind));
  }
  for (const char* order : c.orders) EXPECT_EQ(orders.count(cli::Utf8ToCp1252(order).value()), 1u) << order;
  for (const char* power : c.powers) EXPECT_EQ(powers.count(power), 1u) << power;
}

INSTANTIATE_TEST_SUITE_P(
    EveryClass, ClassScenario,
    ::testing::Values(
        ClassRun{"priest.sim",
                 40,
                 {"Mot de pouvoir : Robustesse", "Feu intérieur", "Garde de l'ombre", "Tir",
                  "Mot de pouvoir : Bouclier", "Mot de l'ombre : Douleur", "Flammes sacrées", "Boire eau"},
                 {"S00L56-72|C01a", "S00L167-168|C01a"},  // the fortitude, for her and for Brakka
                 {"mana"}},
        ClassRun{"hunter.sim",
                 45,
                 {"Appel/rez du familier", "Nourrir le familier", "Aspect du faucon", "Marque du chasseur",
                  "Morsure de serpent", "Tir des arcanes", "Intimidation", "Tir automatique"},
                 {},
                 {"mana"}},
        ClassRun{"mage.sim",
                 55,
                 {"Intelligence des arcanes", "Armure de givre", "Invocation d'une gemme de mana", "Evocation",
                  "Explosion pyrotechnique", "Contresort", "Boule de feu", "Brûlure", "Boire eau"},
                 {},
                 {"mana"}},
        ClassRun{"druid.sim",
                 20,
                 {"Marque du fauve", "Epines", "Sarments", "Essaim d'insectes", "Eclat lunaire", "Lucioles",
                  "Choc martial", "Feu stellaire", "Forme de félin", "Attaque Félin", "Fureur du tigre"},
                 {"S00L56-72|C02a"},  // the mark of the wild through her own frame
                 // the bear comes later in the hour
                 kWholeHour ? std::vector<const char*>{"mana", "energy", "rage"}
                            : std::vector<const char*>{"mana", "energy"}}),
    [](const ::testing::TestParamInfo<ClassRun>& param) {
      const std::string file = param.param.file;
      return file.substr(0, file.find('.'));
    });

TEST(Simulator, AWallAcrossTheCircuitStopsHerTheStuckRecoveryFreesHerAndTheWalkGoesOn) {
  const Scenario s = Bundled("stuck.sim");
  testing::EventLog log;
  const Summary r = RunLogged(s, 10 * 60000, log);
  EXPECT_GE(r.stuck_recoveries, 1) << Why(s, r);
  EXPECT_EQ(r.deaths, 0) << Why(s, r);
  EXPECT_GT(r.kills, 0) << Why(s, r);
  EXPECT_LE(r.longest_idle, 60000) << Why(s, r);
  // Stuck at the wall (y 4180, her way north): freed, she gets past it within
  // two minutes and comes to the next waypoint of the circuit.
  const Segment wall = s.world.obstacles.at(0);
  Ms freed = -1, past = -1, beyond = -1;
  for (const Event& e : log.events) {
    if (e.kind == EventKind::kStuckRecovery && freed < 0) {
      freed = e.t;
      EXPECT_LT(std::abs(e.at.y - wall.a.y), 5) << "stuck away from the wall";
    }
    if (freed >= 0 && e.kind == EventKind::kPosition && past < 0 && e.at.y < wall.a.y - 20) past = e.t;
    if (past >= 0 && e.kind == EventKind::kPosition && beyond < 0 && Distance(e.at, {4070, 3873}) < 100) {
      beyond = e.t;
    }
  }
  ASSERT_GE(freed, 0);
  ASSERT_GE(past, 0) << "never got past the wall";
  EXPECT_LT(past - freed, 120000);
  EXPECT_GE(beyond, 0) << "never reached the circuit's second waypoint";
}

TEST(Simulator, TheWarlockAmongStrongCreaturesDiesComesBackAndFightsAgain) {
  const Scenario s = Bundled("death.sim");
  testing::EventLog log;
  const Summary r = RunLogged(s, 20 * 60000, log);
  EXPECT_GE(r.deaths, 1) << Why(s, r);
  EXPECT_GE(r.resurrections, 1) << Why(s, r);
  // After the first resurrection: the release came before, and she casts at an enemy again.
  Ms back = -1, released = -1;
  bool fought_again = false;
  for (const Event& e : log.events) {
    if (e.kind == EventKind::kRelease && released < 0) released = e.t;
    if (e.kind == EventKind::kResurrection && back < 0) back = e.t;
    if (back >= 0 && e.kind == EventKind::kCast) {
      const Spell* spell = s.FindSpell(e.what);
      fought_again = fought_again || (spell != nullptr && spell->target == SpellTarget::kEnemy);
    }
  }
  EXPECT_GE(released, 0);
  EXPECT_LT(released, back);
  EXPECT_TRUE(fought_again) << Why(s, r);
}

TEST(Simulator, TheSameSeedGivesTheSameRunAndAnotherSeedAnotherWorld) {
  const Scenario s = Bundled("warlock.sim");
  auto run = [&](uint64_t seed, testing::EventLog& log) {
    return SummaryJson(seed, RunLogged(s, 10 * 60000, log, seed));
  };
  testing::EventLog first, second, other;
  const std::string a = run(1, first), b = run(1, second);
  EXPECT_EQ(a, b);
  ASSERT_EQ(first.events.size(), second.events.size());
  for (std::size_t i = 0; i < first.events.size(); ++i) {
    EXPECT_EQ(first.events[i].t, second.events[i].t);
    EXPECT_EQ(first.events[i].what, second.events[i].what);
    EXPECT_EQ(first.events[i].at.x, second.events[i].at.x);
    EXPECT_EQ(first.events[i].at.y, second.events[i].at.y);
  }
  // Another seed places the creatures elsewhere.
  SimOptions o;
  o.seed = 2;
  o.duration = 0;
  o.listeners.push_back(&other);
  Simulator elsewhere(s, o);
  ASSERT_FALSE(other.events.empty());
  EXPECT_EQ(other.events[0].kind, EventKind::kSpawn);
  EXPECT_NE(other.events[0].at.x, first.events[0].at.x);
}

TEST(Simulator, TheLogsStayInMemoryOrGoToTheFolderAtTheEnd) {
  pellam::testing::TempDir dir;
  const Scenario s = Bundled("warlock.sim");
  for (int run = 1; run <= 2; ++run) {
    SimOptions o;
    o.duration = 30000;
    o.logs_dir = dir.path();
    Simulator sim(s, o);
    sim.Run();
    EXPECT_FALSE(sim.platform().files["Trace.txt"].empty());
    // The journal runs on: one separator line per start of the library.
    const auto journal = dir.Lines("Trace2.txt");
    int separators = 0;
    for (const auto& line : journal) separators += line.find(std::string(59, '-')) != std::string::npos;
    EXPECT_EQ(separators, run);
  }
  EXPECT_TRUE(dir.Exists("Trace.txt"));
  EXPECT_TRUE(dir.Exists("Mess.txt"));
  // Without a folder nothing is written anywhere but in memory.
  SimOptions o;
  o.duration = 1000;
  Simulator sim(s, o);
  sim.Run();
  EXPECT_FALSE(std::filesystem::exists("Trace.txt"));
}

// The library keeps a damaged path file's original before a save replaces
// it: in the simulation that copy stays in memory too, and never replaces an
// earlier one.
TEST(SimPlatform, ACopyIsMadeInMemoryAndNeverReplacesAFile) {
  SimPlatform platform;
  platform.files["PathFile1.txt"] = "1\r\n";
  ASSERT_TRUE(platform.CopyToNewFile("PathFile1.txt", "PathFile1.txt.damaged"));
  EXPECT_EQ(platform.files["PathFile1.txt.damaged"], "1\r\n");
  platform.files["PathFile1.txt"] = "2\r\n";
  EXPECT_TRUE(platform.CopyToNewFile("PathFile1.txt", "PathFile1.txt.damaged").already_exists());
  EXPECT_EQ(platform.files["PathFile1.txt.damaged"], "1\r\n");
  EXPECT_FALSE(platform.CopyToNewFile("missing.txt", "other.txt"));
  EXPECT_EQ(platform.files.count("other.txt"), 0u);
}

}  // namespace
}  // namespace pellam::sim
