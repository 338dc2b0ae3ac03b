// The whole loop: the bundled scenarios played for their length, and the
// same run twice.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TestEngine.h"
#include "pellam/Cp1252Text.h"
#include "SimFixture.h"
#include "sim/Report.h"
#include "sim/SimPlatform.h"
#include "sim/Simulator.h"

namespace pellam::sim {
namespace {

Scenario Bundled(const std::string& name) { return ParseScenarioFile(testing::ExamplesDir() + "/" + name); }

// What went wrong, for the failure message: refusals and unread orders.
std::string Why(const Scenario& s, const Summary& summary) { return SummaryText(s, 1, summary); }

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

TEST(Simulator, TheWarlockAmongStrongCreaturesDiesComesBackAndFightsAgain) {
  const Scenario s = Bundled("death.sim");
  testing::EventLog log;
  SimOptions o;
  o.duration = 20 * 60000;
  o.listeners.push_back(&log);
  Simulator sim(s, o);
  const Summary r = sim.Run();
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
  auto run = [&](uint64_t seed, testing::EventLog* log) {
    SimOptions o;
    o.seed = seed;
    o.duration = 10 * 60000;
    o.listeners.push_back(log);
    Simulator sim(s, o);
    return SummaryJson(seed, sim.Run());
  };
  testing::EventLog first, second, other;
  const std::string a = run(1, &first), b = run(1, &second);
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
