// `pellam sim` as a user runs it: its outputs and its exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "SimFixture.h"
#include "common/TempDir.h"
#include "pellam/Command.h"
#include "tools/ProgramRun.h"

namespace pellam::sim {
namespace {

using Outcome = pellam::testing::ProgramRun;

// Runs the program with the arguments of `sim` and looks only at what a user gets: the exit code
// and the two output streams. One test reads a short successful run as text and as JSON; the other
// gives faulty scenarios and options and expects a usage error.
Outcome Pellam(std::vector<std::string> args) { return pellam::testing::RunPellam(std::move(args)); }

std::string Warlock() { return testing::ExamplesDir() + "/warlock.sim"; }

TEST(SimCommand, SumsUpTheRunAsTextOrAsOneJsonObject) {
  const Outcome text = Pellam({"sim", Warlock(), "--hours", "0.01"});
  EXPECT_EQ(text.code, cli::kExitOk) << text.err;
  EXPECT_NE(text.out.find("Warlock farming weak creatures in Durotar"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("warlock.sim, seed 1, 0:00:36 simulated"), std::string::npos) << text.out;

  const Outcome json = Pellam({"sim", Warlock(), "--hours", "0.01", "--seed", "5", "--json"});
  ASSERT_EQ(json.code, cli::kExitOk) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  for (const char* field :
       {"simulated_seconds", "kills", "deaths", "resurrections", "loots", "orders", "casts", "seconds_fighting",
        "seconds_resting", "seconds_walking", "seconds_idle", "stuck_recoveries", "longest_idle_seconds", "power_spent",
        "message_boxes", "unreadable_orders"}) {
    EXPECT_TRUE(j.contains(field)) << field;
  }
  EXPECT_EQ(j["simulated_seconds"], 36.0);
  EXPECT_EQ(j["seed"], 5);
  EXPECT_TRUE(j["casts"].is_object());
}

TEST(SimCommand, FaultsAreUsageErrorsThatSayWhere) {
  pellam::testing::TempDir dir;
  std::string bad = testing::BaseScenario() + "level = 21\n";
  bad.replace(bad.find("../"), 3, testing::ExamplesDir() + "/../");
  dir.Write("bad.sim", bad);
  dir.Write("nul.sim", std::string("[scenario]\ntitle = x\nbad\0field = 3\n", 35));
  dir.Write("a-file", "");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"sim", dir.File("bad.sim")}, "bad.sim:24: field 'level': given twice"},
      {{"sim", dir.File("missing.sim")}, "cannot read"},
      // A NUL in the file cuts the message short nowhere.
      {{"sim", dir.File("nul.sim")}, "field 'bad\\x00field': no such field"},
      {{"sim", Warlock(), "--hours", "-1"}, "--hours"},
      {{"sim", Warlock(), "--hours", "soon"}, "--hours"},
      {{"sim", Warlock(), "--seed", "x"}, "--seed"},
      // As in a scenario's own `seed`, no negative seed (the parser would wrap -1 round).
      {{"sim", Warlock(), "--seed", "-1"}, "--seed"},
      {{"sim", Warlock(), "--seed", "-18446744073709551615"}, "--seed"},
      // The largest seed is the one --seeds and the scenario's `seed` take.
      {{"sim", Warlock(), "--seed", "18446744073709551615"}, "--seed: 18446744073709551615 is too large for a seed"},
      {{"sim", Warlock(), "--seed", "9223372036854775808"}, "at most 9223372036854775807"},
      // Less than a frame, and the minimum said.
      {{"sim", Warlock(), "--hours", "0.00002"}, "from 0.0000278 (one frame, 100 ms)"},
      {{"sim", Warlock(), "--hours", "0"}, "from 0.0000278"},
      // Too many digits to hold: refused, not read as NaN.
      {{"sim", Warlock(), "--hours", "0." + std::string(70, '0')}, "--hours"},
      {{"sim", Warlock(), "--logs", dir.File("a-file") + "/logs"}, "--logs"},
      {{"sim"}, "scenario"},
  };
  for (const Case& c : cases) {
    const Outcome o = Pellam(c.args);
    EXPECT_EQ(o.code, cli::kExitUsage) << c.message << ": " << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
}

// A built library that cannot be played: the run stops before its first
// frame, says why, and leaves no scratch directory and no other current
// directory behind. (Playing a real one runs on the real clock: the ctest
// tools.sim.library_run and the Wine tests do it.)
TEST(SimCommand, ALibraryThatCannotBeLoadedStopsTheRunAndLeavesNothingBehind) {
  pellam::testing::TempDir dir;
  dir.Write("not-a-library.so", "text, not a library");
  const std::string scratch = dir.File("scratch");
  std::filesystem::create_directory(scratch);
  ::setenv("PELLAM_PLAY_TMPDIR", scratch.c_str(), 1);
  const std::filesystem::path before = std::filesystem::current_path();
  struct Case {
    std::string library;
    const char* message;
  };
  const Case cases[] = {{dir.File("missing.so"), "no library at"},
                        {dir.File("not-a-library.so"), "cannot load"},
                        {dir.path(), "is a directory, not a library"}};
  for (const Case& c : cases) {
    const Outcome o = Pellam({"sim", Warlock(), "--hours", "0.01", "--library", c.library});
    EXPECT_EQ(o.code, cli::kExitLibrary) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << c.library;
    EXPECT_EQ(std::filesystem::current_path(), before);
  }
  ::unsetenv("PELLAM_PLAY_TMPDIR");
}

// The largest seed plays as one run, and a sweep can sweep it.
TEST(SimCommand, TheLargestSeedRunsAndSweeps) {
  const Outcome one = Pellam({"sim", Warlock(), "--hours", "0.001", "--seed", "9223372036854775807"});
  EXPECT_EQ(one.code, cli::kExitOk) << one.err;
  EXPECT_NE(one.out.find("seed 9223372036854775807,"), std::string::npos) << one.out;
  const Outcome sweep = Pellam({"sim", Warlock(), "--hours", "0.001", "--seeds", "9223372036854775807", "--json"});
  EXPECT_EQ(sweep.code, cli::kExitOk) << sweep.err;
}

TEST(SimCommand, AnyLengthOfAtLeastOneFrame) {
  // Hours with any number of decimals, rounded to the millisecond.
  const std::pair<const char*, const char*> cases[] = {{"0.003083", "0:00:11 simulated"},
                                                       {"0.0000278", "0:00:00 simulated"},
                                                       {"0.004", "0:00:14 simulated"}};
  for (const auto& [hours, simulated] : cases) {
    const Outcome o = Pellam({"sim", Warlock(), "--hours", hours});
    EXPECT_EQ(o.code, cli::kExitOk) << hours << ": " << o.err;
    EXPECT_NE(o.out.find(simulated), std::string::npos) << hours << ": " << o.out;
  }
}

TEST(SimCommand, MoreCreaturesThanTheTableCanNameIsAScenarioFault) {
  // Radix 21: two-digit text indexes, 440 texts, of which the scenario's own
  // take 8; nine spawns of 50 are 18 too many.
  pellam::testing::TempDir dir;
  std::string text = testing::BaseScenario();
  text.replace(text.find("../"), 3, testing::ExamplesDir() + "/../");
  text += "[bindings]\np = Captation de vie\n[scenario]\nradix = 21\n[creature Boar]\nhealth = 80\ndamage = 1\n";
  for (int i = 0; i < 9; ++i) text += "spawn = " + std::to_string(500 + 100 * i) + " 500 50 50\n";
  dir.Write("crowd.sim", text);
  const Outcome o = Pellam({"sim", dir.File("crowd.sim"), "--hours", "0.001"});
  EXPECT_EQ(o.code, cli::kExitUsage) << o.err;
  const int last_spawn = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_NE(o.err.find("crowd.sim:" + std::to_string(last_spawn) +
                       ": field 'spawn': this spawn makes 450 creatures, more than the 432 names the table of "
                       "game texts has room for in radix 21"),
            std::string::npos)
      << o.err;
}

}  // namespace
}  // namespace pellam::sim
