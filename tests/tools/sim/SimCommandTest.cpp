// `pellam sim` as a user runs it: its outputs and its exit codes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/TestEngine.h"
#include "pellam/Command.h"
#include "tools/ProgramRun.h"
#include "SimFixture.h"

namespace pellam::sim {
namespace {

using Outcome = pellam::testing::ProgramRun;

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
  for (const char* field : {"simulated_seconds", "kills", "deaths", "resurrections", "loots", "orders", "casts",
                            "seconds_fighting", "seconds_resting", "seconds_walking", "seconds_idle",
                            "stuck_recoveries", "longest_idle_seconds", "power_spent", "message_boxes",
                            "unreadable_orders"}) {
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
  dir.Write("a-file", "");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"sim", dir.File("bad.sim")}, "bad.sim:24: field 'level': given twice"},
      {{"sim", dir.File("missing.sim")}, "cannot read"},
      {{"sim", Warlock(), "--hours", "-1"}, "--hours"},
      {{"sim", Warlock(), "--hours", "soon"}, "--hours"},
      {{"sim", Warlock(), "--seed", "x"}, "--seed"},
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

}  // namespace
}  // namespace pellam::sim
