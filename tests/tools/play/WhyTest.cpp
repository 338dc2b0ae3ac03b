// `pellam play --why`: every decision names what decided it, with its reason
// and what the library knew; without the flag the output stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pellam/Command.h"
#include "pellam/Json.h"
#include "tools/ProgramRun.h"

namespace pellam::play {
namespace {

namespace fs = std::filesystem;
using cli::Json;
using pellam::testing::RunPellam;

// Runs the pellam program on bundled sessions and reads what it prints, to check the explanations
// that --why adds to decisions. JSON output is split into one event per line by Events and
// examined field by field, while the text form is searched for exact passages. A decision appears
// either as its own ordre event or counted inside a run event, so both shapes are checked. The
// remaining tests cover the output without the flag and the refusal when a library is loaded.
std::vector<std::string> BundledSessions() {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(fs::path(PELLAM_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".session") paths.push_back(entry.path().string());
  }
  // Directory order is unspecified, so sorting gives the same sequence on every machine.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A line that is not valid JSON makes the parse throw, which fails the calling test.
std::vector<Json> Events(const std::string& jsonl) {
  std::vector<Json> events;
  std::istringstream in(jsonl);
  for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
  return events;
}

std::string Session(const std::string& name) { return std::string(PELLAM_SOURCE_DIR) + "/examples/" + name; }

TEST(Why, EveryDecisionOfEveryBundledSessionShowsALabel) {
  for (const std::string& session : BundledSessions()) {
    SCOPED_TRACE(session);
    const auto run = RunPellam({"play", "--why", "--json", session});
    // The run must have succeeded before its output is parsed. On failure the program's own error
    // text is shown.
    ASSERT_EQ(run.code, cli::kExitOk) << run.err;
    int decisions = 0;
    for (const Json& event : Events(run.out)) {
      if (event["event"] == "ordre") {
        SCOPED_TRACE(event.dump());
        // The empty default turns a missing label into a failed expectation, with the event in the
        // trace, and the remaining events are still checked.
        EXPECT_FALSE(event.value("rule", "").empty());
        EXPECT_FALSE(event.value("reason", "").empty());
        EXPECT_TRUE(event.contains("state"));
        ++decisions;
      } else if (event["event"] == "run") {
        for (const Json& order : event["orders"]) {
          SCOPED_TRACE(order.dump());
          // A run event groups equal orders under a count, and the counts of the rules must add up
          // to it. An order counted 5 times may have rules counted 3 and 2, but 3 alone would mean
          // two decisions without a label. With no rules at all the sum stays 0.
          int64_t labelled = 0;
          for (const Json& rule : order.value("rules", Json::array())) {
            EXPECT_FALSE(rule.value("rule", "").empty());
            labelled += rule["count"].get<int64_t>();
          }
          EXPECT_EQ(labelled, order["count"].get<int64_t>());
          decisions += static_cast<int>(labelled);
        }
      }
    }
    // Without this, a session that printed no decision would pass with nothing checked.
    EXPECT_GT(decisions, 0);
  }
}

TEST(Why, TheWarlocksFightExplained) {
  const auto run = RunPellam({"play", "--why", "--json", Session("warlock-durotar.session")});
  ASSERT_EQ(run.code, cli::kExitOk) << run.err;
  struct Expected {
    int64_t t_ms;
    std::string rule;
  };
  // The walk, the pull with the pet, the curse, the silent cast, the drain,
  // the loot steps, the dead boar dropped, the drink.
  const std::vector<Expected> expected = {
      {1200, "circuit"},        {3600, "D10"},       {4800, "W9"},         {8400, "casting"},     {14500, "W6"},
      {17500, "channelling"},   {18700, "loot-key"}, {19900, "loot-wait"}, {24700, "loot-point"}, {27100, "loot-click"},
      {28300, "untarget-dead"}, {29500, "Boire"},
  };
  std::vector<Json> orders;
  for (const Json& e : Events(run.out)) {
    if (e["event"] == "ordre") orders.push_back(e);
  }
  for (const Expected& x : expected) {
    auto it = std::find_if(orders.begin(), orders.end(), [&](const Json& e) { return e["t_ms"] == x.t_ms; });
    ASSERT_NE(it, orders.end()) << x.t_ms;
    EXPECT_EQ((*it)["rule"], x.rule) << x.t_ms;
  }
  // What the library knew as it cursed the boar: its own model, not the script.
  auto curse = std::find_if(orders.begin(), orders.end(), [](const Json& e) { return e["t_ms"] == 4800; });
  EXPECT_EQ((*curse)["reason"], "the target lacks Malédiction d'agonie");
  const Json& state = (*curse)["state"];
  EXPECT_EQ(state["hp"], 310);
  EXPECT_EQ(state["power_kind"], "mana");
  EXPECT_EQ(state["zone"], "Durotar");
  EXPECT_EQ(state["combat"], true);
  EXPECT_EQ(state["target"]["name"], "Sanglier tacheté");
  EXPECT_EQ(state["target"]["hp"], 96);
}

TEST(Why, TextShowsTheRuleAndTheStateUnderTheOrder) {
  const auto run = RunPellam({"play", "--why", Session("warlock-durotar.session")});
  ASSERT_EQ(run.code, cli::kExitOk) << run.err;
  // This is the decision found at t_ms 4800 in the JSON test, now as text. The passage runs from
  // the order to its tooltip, so it also fixes that the why and state lines come between them.
  const std::string curse =
      "0:00:04.800  ordre   40C00{Q up}|C00{D up}|C00{Z up}|C00'abcdef\n"
      "                     = release Q, release D, release Z, tap '\n"
      "                     why W9: the target lacks Malédiction d'agonie\n"
      "                     state health 310/310, mana 420/420, target Sanglier tacheté 96/100, at 4081,4212 in "
      "Durotar, in combat\n"
      "0:00:04.800  tooltip 25 Cast Malédiction d'agonie\n";
  EXPECT_NE(run.out.find(curse), std::string::npos) << run.out;
  // A quiet run counts the rules under each order, as it counts the tooltips.
  EXPECT_NE(run.out.find("                       5 x why Macros: nothing else to do: the miscellaneous macro key\n"
                         "                       5 x tooltip 20 Cast Macros diverses\n"),
            std::string::npos)
      << run.out;
}

TEST(Why, WithoutTheFlagNothingIsAdded) {
  const auto run = RunPellam({"play", "--json", Session("warlock-durotar.session")});
  ASSERT_EQ(run.code, cli::kExitOk) << run.err;
  for (const Json& e : Events(run.out)) {
    EXPECT_FALSE(e.contains("rule") || e.contains("reason") || e.contains("state")) << e.dump();
    if (e["event"] == "run") {
      // Counted orders carry their labels one level deeper, under rules, so looking at the event
      // alone would miss them.
      for (const Json& order : e["orders"]) EXPECT_FALSE(order.contains("rules"));
    }
  }
}

TEST(Why, ALoadedLibraryCannotTellWhy) {
  // The session is a valid one, so the refusal comes from combining --why with --library. It must
  // be reported as a usage error, with the reason on the error stream.
  const auto run = RunPellam({"play", "--why", "--library", "libpellam.so", Session("warlock-durotar.session")});
  EXPECT_EQ(run.code, cli::kExitUsage);
  EXPECT_NE(run.err.find("--why needs the engine in this program"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace pellam::play
