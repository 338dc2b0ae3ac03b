// `pellam sim --timeline --svg` on every bundled scenario: the files are made
// in the build folder (sim-runs/, for a look), and their structure is
// checked against the run's summary; and the docs' picture of a run (the
// simulator's guide) is what the program draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "SimFixture.h"
#include "common/TempDir.h"
#include "drawing/WalkFile.h"
#include "pellam/Command.h"
#include "pellam/Files.h"
#include "sim/scenario/Scenario.h"
#include "tools/ProgramRun.h"

namespace pellam::sim {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::vector<std::string> BundledScenarios() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(testing::ExamplesDir())) {
    if (entry.path().extension() == ".sim") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class BundledRun : public ::testing::TestWithParam<std::string> {};

TEST_P(BundledRun, ItsTimelineAndPictureHoldWhatTheRunDid) {
  const std::string name = GetParam();
  const fs::path out = fs::path(PELLAM_SIM_OUTPUT_DIR);
  fs::create_directories(out);
  const std::string stem = fs::path(name).stem().string();
  const std::string timeline = (out / (stem + ".jsonl")).string(), svg = (out / (stem + ".svg")).string();
  const auto run = pellam::testing::RunPellam(
      {"sim", testing::ExamplesDir() + "/" + name, "--hours", "0.1", "--json", "--timeline", timeline, "--svg", svg});
  ASSERT_EQ(run.code, cli::kExitOk) << run.err;
  const json summary = json::parse(run.out);

  // The timeline: a JSON object a line, in time order, every kind known, a
  // position every 2 s, and as many kills, deaths and recoveries as the summary.
  const std::string lines = *cli::ReadFileBytes(timeline);
  static const std::set<std::string> kKinds = {
      "order", "unreadable_order", "cast",         "refused",        "hit",      "fight",       "kill",  "loot",
      "death", "release",          "resurrection", "stuck_recovery", "position", "message_box", "spawn", "targeted"};
  static const std::set<std::string> kCauses = {"no-combat-rules", "no-target",   "out-of-power", "out-of-range",
                                                "fled-into",       "outnumbered", "other"};
  std::map<std::string, int> counts, causes;
  std::string target;
  int64_t last = 0, next_position = 0;
  std::size_t at = 0;
  while (at < lines.size()) {
    const std::size_t end = lines.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "the last line has no end";
    const json e = json::parse(lines.substr(at, end - at));
    at = end + 1;
    ASSERT_TRUE(e.is_object());
    const std::string kind = e.at("event");
    EXPECT_EQ(kKinds.count(kind), 1u) << kind;
    ++counts[kind];
    const int64_t t = e.at("t_ms");
    EXPECT_GE(t, last);
    last = t;
    if (kind == "position") {
      EXPECT_EQ(t, next_position);
      next_position += 2000;
      EXPECT_TRUE(e.at("health").is_number_integer());
      EXPECT_LE(e.at("power"), e.at("max_power"));
    }
    // A death names its cause, one of the list, and the evidence for it.
    if (kind == "death") {
      EXPECT_EQ(kCauses.count(e.at("cause")), 1u) << e;
      EXPECT_TRUE(e.at("evidence").at("casts").is_array()) << e;
      EXPECT_TRUE(e.at("evidence").at("struck_by").is_array()) << e;
      ++causes[e.at("cause")];
    }
    // Her target, as the targeted lines change it, is the one every position and order names;
    // every blow names who struck and who was struck.
    if (kind == "targeted") {
      EXPECT_EQ(e.value("from", ""), target) << e;
      EXPECT_FALSE(e.value("from", "") == e.value("to", "") && e.value("from_dead", false) == e.value("to_dead", false))
          << e;  // a change each
      target = e.value("to", "");
    }
    if (kind == "position" || kind == "order") {
      EXPECT_EQ(e.value("target", ""), target) << e;
    }
    if (kind == "hit") {
      EXPECT_TRUE(e.contains("target") && e.contains("target_id") && e.contains("by") && e.contains("by_id")) << e;
    }
    // Only her steps carry x and y, which a walk reader takes as the walk.
    const bool step = kind == "position" || kind == "death" || kind == "release" || kind == "resurrection";
    EXPECT_EQ(e.contains("x") && e.contains("y"), step) << kind;
  }
  EXPECT_EQ(next_position, 360000);  // every 2 s of the 6 minutes
  EXPECT_EQ(counts["kill"], summary["kills"]);
  EXPECT_EQ(counts["death"], summary["deaths"]);
  for (const std::string& cause : kCauses) EXPECT_EQ(causes[cause], summary["deaths_by_cause"][cause]) << cause;
  EXPECT_EQ(counts["resurrection"], summary["resurrections"]);
  EXPECT_EQ(counts["loot"], summary["loots"]);
  EXPECT_EQ(counts["stuck_recovery"], summary["stuck_recoveries"]);
  EXPECT_EQ(counts["order"], summary["orders"]);
  const drawing::WalkRead walk = drawing::ReadWalk(lines);
  EXPECT_TRUE(walk.error.empty()) << walk.error;
  EXPECT_EQ(static_cast<int>(walk.samples.size()),
            counts["position"] + counts["death"] + counts["release"] + counts["resurrection"]);

  // The picture: the tree and the walk, a mark for every fight, kill and
  // recovery, the walls, a cross a death, and the chart under the map.
  const std::string picture = *cli::ReadFileBytes(svg);
  const Scenario s = ParseScenarioFile(testing::ExamplesDir() + "/" + name);
  EXPECT_EQ(picture.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_EQ(picture.substr(picture.size() - 7), "</svg>\n");
  EXPECT_GT(Count(picture, "class=\"edge\""), 0u);
  EXPECT_GT(Count(picture, "class=\"walk-"), 0u);
  EXPECT_EQ(Count(picture, "class=\"fight\""), static_cast<std::size_t>(counts["fight"]));
  EXPECT_EQ(Count(picture, "class=\"kill\""), static_cast<std::size_t>(counts["kill"]));
  EXPECT_EQ(Count(picture, "class=\"stuck\""), static_cast<std::size_t>(counts["stuck_recovery"]));
  EXPECT_EQ(Count(picture, "class=\"death\""), static_cast<std::size_t>(counts["death"]));
  EXPECT_EQ(Count(picture, "class=\"death-cause\""), static_cast<std::size_t>(counts["death"]));
  EXPECT_EQ(Count(picture, "class=\"wall\""), s.world.obstacles.size());
  EXPECT_EQ(Count(picture, "class=\"chart\""), 1u);
  EXPECT_EQ(Count(picture, "class=\"chart-line\"") >= 2, true);  // health and power
  EXPECT_FALSE(picture.find("nan") != std::string::npos || picture.find("inf") != std::string::npos);

  // The path workbench draws the timeline as a walk too.
  const std::string map = (out / (stem + "-walk.svg")).string();
  const auto show = pellam::testing::RunPellam(
      {"paths", "show", std::string(PELLAM_SOURCE_DIR) + "/examples/PathFile1.txt", "-o", map, "--walk", timeline});
  EXPECT_EQ(show.code, 0) << show.err;
  EXPECT_GT(Count(*cli::ReadFileBytes(map), "class=\"walk-"), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryScenario, BundledRun, ::testing::ValuesIn(BundledScenarios()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           // A test's name takes letters, digits and '_' only ("hostile-mage.sim").
                           std::string name = fs::path(param.param).stem().string();
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(RunOutputs, TheDocsPictureIsWhatTheProgramDraws) {
  pellam::testing::TempDir dir;
  const auto run = pellam::testing::RunPellam(
      {"sim", testing::ExamplesDir() + "/druid.sim", "--hours", "0.5", "--svg", dir.File("druid.svg")});
  ASSERT_EQ(run.code, cli::kExitOk) << run.err;
  const auto committed = cli::ReadFileBytes(testing::ExamplesDir() + "/druid-run.svg");
  ASSERT_TRUE(committed.has_value());
  EXPECT_TRUE(*committed == dir.Read("druid.svg"))
      << "examples/sim/druid-run.svg is out of date: run\n"
         "  pellam sim examples/sim/druid.sim --hours 0.5 --svg examples/sim/druid-run.svg";
}

TEST(RunOutputs, AFileThatCannotBeWrittenIsAUsageError) {
  pellam::testing::TempDir dir;
  dir.Write("a-file", "");
  for (const char* option : {"--timeline", "--svg"}) {
    const auto run = pellam::testing::RunPellam(
        {"sim", testing::ExamplesDir() + "/warlock.sim", "--hours", "0.01", option, dir.File("a-file") + "/x"});
    EXPECT_NE(run.code, cli::kExitOk) << option;
    EXPECT_NE(run.err.find(option + 2), std::string::npos) << option << ": " << run.err;
  }
}

}  // namespace
}  // namespace pellam::sim
