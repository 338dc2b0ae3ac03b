// `pellam sim SCENARIO... --seeds`: every scenario for every seed, on several
// threads, summed up in one table or one document that does not depend on
// how many runs went at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "SimFixture.h"
#include "common/TempDir.h"
#include "pellam/Command.h"
#include "tools/ProgramRun.h"

namespace pellam::sim {
namespace {

using nlohmann::json;
using pellam::testing::RunPellam;

std::string Bundled(const char* name) { return testing::ExamplesDir() + "/" + name; }

// A short sweep of two scenarios, one of which dies.
std::vector<std::string> Sweep(std::vector<std::string> more) {
  std::vector<std::string> args = {"sim", Bundled("warlock.sim"), Bundled("death.sim"), "--seeds", "1-5", "--hours",
                                   "0.05"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

json Document(const std::vector<std::string>& args) {
  const auto run = RunPellam(args);
  EXPECT_EQ(run.code, cli::kExitOk) << run.err;
  json doc = json::parse(run.out);
  EXPECT_TRUE(doc.contains("wall_seconds"));
  doc.erase("wall_seconds");  // the one field that depends on the machine
  return doc;
}

TEST(Sweep, TheDocumentIsTheSameWhateverTheJobs) {
  const json one = Document(Sweep({"--json", "--jobs", "1"}));
  const json eight = Document(Sweep({"--json", "--jobs", "8"}));
  EXPECT_EQ(one, eight);
  EXPECT_EQ(one.dump(), eight.dump());  // byte for byte, in the same order

  ASSERT_EQ(one["scenarios"].size(), 2u);
  EXPECT_EQ(one["seeds"], json::parse("[1,2,3,4,5]"));
  for (const json& s : one["scenarios"]) {
    ASSERT_EQ(s["runs"].size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(s["runs"][i]["seed"], i + 1);
  }
  EXPECT_GT(one["scenarios"][1]["deaths"], 0) << "death.sim: she dies within three minutes";
}

TEST(Sweep, EachRunIsTheRunOfItsSeedAndTheFiguresSumThemUp) {
  const json doc = Document(Sweep({"--json"}));
  for (const json& s : doc["scenarios"]) {
    // A run of the sweep is what the one run of its scenario and seed says.
    const auto single = RunPellam({"sim", s["scenario"], "--seed", "3", "--hours", "0.05", "--json"});
    ASSERT_EQ(single.code, cli::kExitOk) << single.err;
    EXPECT_EQ(s["runs"][2], json::parse(single.out)) << s["scenario"];

    int deaths = 0, seeds_with_deaths = 0, resurrections = 0;
    std::vector<double> kills;
    json causes = json::object();
    for (const json& run : s["runs"]) {
      deaths += run["deaths"].get<int>();
      seeds_with_deaths += run["deaths"].get<int>() > 0;
      resurrections += run["resurrections"].get<int>();
      kills.push_back(run["kills"].get<double>() / 0.05);
      for (const auto& [cause, n] : run["deaths_by_cause"].items()) {
        causes[cause] = causes.value(cause, 0) + n.get<int>();
      }
    }
    std::sort(kills.begin(), kills.end());
    EXPECT_EQ(s["deaths"], deaths);
    EXPECT_EQ(s["seeds_with_deaths"], seeds_with_deaths);
    EXPECT_EQ(s["resurrections"], resurrections);
    EXPECT_EQ(s["deaths_by_cause"], causes);
    EXPECT_EQ(s["kills_per_hour"]["min"], kills.front());
    EXPECT_EQ(s["kills_per_hour"]["median"], kills[2]);
    EXPECT_EQ(s["kills_per_hour"]["max"], kills.back());
    EXPECT_EQ(s["simulated_seconds"], 180.0);
  }
}

// A run plays whole frames: 108 ms simulate two of them, and the scenario's
// figures say so as its runs do. Two runs take two threads, whatever the jobs.
TEST(Sweep, TheHeadingNamesWhatWasSimulatedAndTheThreadsThatRan) {
  std::vector<std::string> sweep = {"sim", Bundled("warlock.sim"), "--seeds", "1-2"};
  sweep.insert(sweep.end(), {"--hours", "0.00003", "--jobs", "8"});
  std::vector<std::string> as_json = sweep;
  as_json.push_back("--json");
  const json doc = Document(as_json);
  const json& warlock = doc["scenarios"][0];
  EXPECT_EQ(warlock["simulated_seconds"], 0.2);
  for (const json& run : warlock["runs"]) EXPECT_EQ(run["simulated_seconds"], 0.2);
  const auto text = RunPellam(sweep);
  ASSERT_EQ(text.code, cli::kExitOk) << text.err;
  EXPECT_NE(text.out.find(": 2 runs in "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(" s with 2 jobs\n"), std::string::npos) << text.out;
}

TEST(Sweep, TheTableHasARowAScenarioTheCausesOfDeathAndTheRefusals) {
  const auto run = RunPellam(Sweep({"--jobs", "2"}));
  ASSERT_EQ(run.code, cli::kExitOk) << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.rfind("2 scenarios, seeds 1-5, 0:03:00 simulated each: 10 runs in ", 0), 0u) << out;
  EXPECT_NE(out.find(" s with 2 jobs\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nscenario     kills/h min  median"), std::string::npos) << out;
  EXPECT_NE(out.find("\nwarlock.sim  "), std::string::npos) << out;
  EXPECT_NE(out.find("\ndeath.sim    "), std::string::npos) << out;
  // death.sim dies, the warlock among weak creatures does not.
  const std::size_t causes = out.find("\ndeaths by cause:\n  death.sim  ");
  ASSERT_NE(causes, std::string::npos) << out;
  EXPECT_EQ(out.find("warlock.sim", causes), out.find("\n  warlock.sim", causes) + 3) << out;
  EXPECT_NE(out.find("casts refused by the game, the 5 most frequent reasons:\n"), std::string::npos) << out;
}

// The row of a scenario in the table, its cells split at the blanks.
std::vector<std::string> Row(const std::string& table, const std::string& scenario) {
  const std::size_t at = table.find("\n" + scenario + "  ");
  EXPECT_NE(at, std::string::npos) << table;
  if (at == std::string::npos) return {};
  std::istringstream line(table.substr(at + 1, table.find('\n', at + 1) - at - 1));
  std::vector<std::string> cells;
  for (std::string cell; line >> cell;) cells.push_back(cell);
  return cells;
}

TEST(Sweep, AgainstItselfNoChangeAgainstABetterSavedSweepTheLoss) {
  pellam::testing::TempDir dir;
  const auto saved = RunPellam(Sweep({"--json"}));
  ASSERT_EQ(saved.code, cli::kExitOk) << saved.err;
  dir.Write("saved.json", saved.out);

  // Against itself: no change in either scenario, over the five seeds.
  const auto same = RunPellam(Sweep({"--compare", dir.File("saved.json")}));
  ASSERT_EQ(same.code, cli::kExitOk) << same.err;
  EXPECT_NE(same.out.find("compared with " + dir.File("saved.json") + ", over the seeds both ran\n"),
            std::string::npos);
  // scenario, kills/h min, median, max, change, deaths, seeds, change, ...
  for (const char* scenario : {"warlock.sim", "death.sim"}) {
    const auto row = Row(same.out, scenario);
    ASSERT_GE(row.size(), 8u);
    EXPECT_EQ(row[4], "0.0") << scenario;
    EXPECT_EQ(row[7], "0") << scenario;
  }
  const json same_doc = Document(Sweep({"--json", "--compare", dir.File("saved.json")}));
  EXPECT_EQ(same_doc["scenarios"][0]["against_baseline"],
            json::parse(R"({"common_seeds":5,"kills_per_hour_median":0.0,"deaths":0,"other_length":false})"));

  // A saved sweep that did better: three more kills in each warlock run (60
  // an hour in three minutes), no death in death.sim.
  json better = json::parse(saved.out);
  int deaths = 0;
  for (json& run : better["scenarios"][0]["runs"]) run["kills"] = run["kills"].get<int>() + 3;
  for (json& run : better["scenarios"][1]["runs"]) {
    deaths += run["deaths"].get<int>();
    run["deaths"] = 0;
  }
  ASSERT_GT(deaths, 0);
  dir.Write("better.json", better.dump());
  const auto worse = RunPellam(Sweep({"--compare", dir.File("better.json")}));
  ASSERT_EQ(worse.code, cli::kExitOk) << worse.err;
  EXPECT_EQ(Row(worse.out, "warlock.sim")[4], "-60.0") << worse.out;
  EXPECT_EQ(Row(worse.out, "death.sim")[7], "+" + std::to_string(deaths)) << worse.out;
}

// 16.1 s is saved as 16.1, which times 1000 is no whole number in doubles:
// read back, it still names the same length and the same kills per hour.
TEST(Sweep, ASweepOfAnyLengthAgainstItselfHasTheSameLengthAndNoChange) {
  pellam::testing::TempDir dir;
  std::vector<std::string> sweep = {"sim", Bundled("warlock.sim"), Bundled("death.sim")};
  sweep.insert(sweep.end(), {"--seeds", "1-2", "--hours", "0.004472222"});
  std::vector<std::string> save = sweep;
  save.push_back("--json");
  const auto saved = RunPellam(save);
  ASSERT_EQ(saved.code, cli::kExitOk) << saved.err;
  ASSERT_EQ(json::parse(saved.out)["scenarios"][0]["simulated_seconds"], 16.1);
  dir.Write("saved.json", saved.out);

  std::vector<std::string> compare = sweep;
  compare.insert(compare.end(), {"--compare", dir.File("saved.json")});
  const auto text = RunPellam(compare);
  ASSERT_EQ(text.code, cli::kExitOk) << text.err;
  EXPECT_EQ(text.out.find("for another time"), std::string::npos) << text.out;
  compare.push_back("--json");
  const json doc = Document(compare);
  for (const json& s : doc["scenarios"]) {
    EXPECT_EQ(s["against_baseline"],
              json::parse(R"({"common_seeds":2,"kills_per_hour_median":0.0,"deaths":0,"other_length":false})"))
        << s["scenario"];
  }
  EXPECT_EQ(doc.dump().find("-0.0"), std::string::npos);
}

TEST(Sweep, ComparedOverTheSeedsBothRanAndByTheScenariosName) {
  pellam::testing::TempDir dir;
  // The warlock saved under another path, for seeds 4 to 8 of one minute less.
  const auto saved = RunPellam({"sim", Bundled("warlock.sim"), "--seeds", "4-8", "--hours", "0.04", "--json"});
  ASSERT_EQ(saved.code, cli::kExitOk) << saved.err;
  json doc = json::parse(saved.out);
  doc["scenarios"][0]["scenario"] = "elsewhere/warlock.sim";
  dir.Write("saved.json", doc.dump());

  const json now = Document(Sweep({"--json", "--compare", dir.File("saved.json")}));
  const json& warlock = now["scenarios"][0]["against_baseline"];
  EXPECT_EQ(warlock["common_seeds"], 2);  // seeds 4 and 5
  EXPECT_EQ(warlock["other_length"], true);
  EXPECT_EQ(now["scenarios"][1]["against_baseline"], nullptr);  // death.sim was not in it

  const auto text = RunPellam(Sweep({"--compare", dir.File("saved.json")}));
  EXPECT_EQ(Row(text.out, "death.sim")[4], "new");
  EXPECT_NE(text.out.find("warlock.sim: the saved sweep ran some of these seeds for another time"), std::string::npos)
      << text.out;
  // No seed in common: nothing to say of the change.
  const auto apart = RunPellam(
      {"sim", Bundled("warlock.sim"), "--seeds", "9", "--hours", "0.04", "--compare", dir.File("saved.json")});
  EXPECT_EQ(Row(apart.out, "warlock.sim")[4], "none");
}

TEST(Sweep, FaultsAreUsageErrors) {
  pellam::testing::TempDir dir;
  dir.Write("not-json", "seeds: 1-5\n");
  dir.Write("other.json", R"({"runs": []})");
  // Saved sweeps with one fault in a run of theirs.
  const std::string run1 = R"({"seed":1,"kills":3,"deaths":0,"simulated_seconds":180.0})";
  const auto saved_with = [&](const std::string& name, const std::string& run2) {
    dir.Write(name, R"({"scenarios":[{"scenario":"warlock.sim","runs":[)" + run1 + "," + run2 + "]}]}");
    return dir.File(name);
  };
  const std::string second_seed_1 = saved_with("twice.json", run1);
  const std::string no_kills = saved_with("no-kills.json", R"({"seed":2,"deaths":0,"simulated_seconds":180.0})");
  const std::string huge = saved_with("huge.json", R"({"seed":2,"kills":3,"deaths":4294967296,"simulated_seconds":1})");
  const std::string negative = saved_with("negative.json", R"({"seed":2,"kills":-3,"deaths":0,"simulated_seconds":1})");
  std::string bad = testing::BaseScenario() + "level = 21\n";
  bad.replace(bad.find("../"), 3, testing::ExamplesDir() + "/../");
  dir.Write("bad.sim", bad);
  const std::string w = Bundled("warlock.sim"), d = Bundled("death.sim");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"sim", w, d}, "several scenarios make a sweep: give its seeds with --seeds"},
      {{"sim", w, "--jobs", "2"}, "--jobs and --compare belong to a sweep"},
      {{"sim", w, "--seeds", "20-1"}, "--seeds: the range 20-1 runs downward"},
      {{"sim", w, "--seeds", "1,,2"}, "--seeds: an empty item"},
      {{"sim", w, "--seeds", "-1"}, "--seeds"},
      {{"sim", w, "--seeds", "99999999999999999999"}, "--seeds: 99999999999999999999 is too large"},
      {{"sim", w, "--seeds", ""}, "--seeds"},
      {{"sim", w, "--seeds", "1", "--jobs", "0"}, "--jobs"},
      {{"sim", w, "--seeds", "1", "--seed", "2"}, "--seed belongs to one run"},
      {{"sim", w, "--seeds", "1", "--timeline", dir.File("t.jsonl")}, "--timeline belongs to one run"},
      {{"sim", w, "--seeds", "1", "--svg", dir.File("t.svg")}, "--svg belongs to one run"},
      {{"sim", w, "--seeds", "1", "--logs", dir.path()}, "--logs belongs to one run"},
      {{"sim", w, "--seeds", "1", "--library", dir.File("libpellam.so")}, "--library belongs to one run"},
      {{"sim", w, "--seeds", "1", "--hours", "soon"}, "--hours"},
      {{"sim", w, w, "--seeds", "1"}, "is named twice"},
      {{"sim", w, dir.File("bad.sim"), "--seeds", "1"}, "bad.sim:24: field 'level': given twice"},
      {{"sim", w, "--seeds", "1", "--compare", dir.File("missing.json")}, "--compare: cannot read"},
      // Where the text stops being JSON, and which run is at fault.
      {{"sim", w, "--seeds", "1", "--compare", dir.File("not-json")},
       "not the --json output of a sweep (not JSON: at line 1, column 1: syntax error"},
      {{"sim", w, "--seeds", "1", "--compare", no_kills},
       "(run 2 of warlock.sim without its seed, kills, deaths or simulated_seconds)"},
      {{"sim", w, "--seeds", "1", "--compare", second_seed_1}, "(run 2 of warlock.sim: seed 1 ran twice there)"},
      {{"sim", w, "--seeds", "1", "--compare", huge},
       "(run 2 of warlock.sim: deaths is no count from 0 to 2147483647)"},
      {{"sim", w, "--seeds", "1", "--compare", negative}, "(run 2 of warlock.sim: kills is no count from 0"},
      {{"sim", w, "--seeds", "1", "--compare", dir.File("other.json")}, "no \"scenarios\" list"},
  };
  for (const Case& c : cases) {
    const auto o = RunPellam(c.args);
    EXPECT_EQ(o.code, cli::kExitUsage) << c.message << ": " << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "") << c.message;
  }
}

}  // namespace
}  // namespace pellam::sim
