// What a session gives other tools and its closing summary: the state the
// session sent with every order, path edges as numbers, the tooltips of quiet
// runs, fights and boxes counted; and a stop request that leaves nothing behind.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "pellam/Interrupt.h"
#include "pellam/Json.h"
#include "play/Driver.h"
#include "play/Output.h"
#include "play/Runner.h"
#include "play/Session.h"

namespace pellam::play {
namespace {

namespace fs = std::filesystem;
using cli::Json;

// The example files, and the texts the sessions name.
const std::string kStrings = std::string("file ManaCooldowns.txt ") + PELLAM_SOURCE_DIR +
                             "/examples/ManaCooldowns.txt\n" + "file PathFile1.txt " + PELLAM_SOURCE_DIR +
                             "/examples/PathFile1.txt\n" +
                             "strings\nPasDeCible\nDurotar\nMage\nOrc\nVashti\nSanglier tacheté\nend\n";

// What one run leaves behind: everything the output wrote, as text or as one JSON object a line,
// and the counts RunSession returned. Tests pass a script to Play and, for JSON, pick the lines
// they want with Events.
struct Played {
  std::string text;
  RunResult result;
};

// Runs a script from start to end in this process with default options. The script is handed over
// as text and the path just names it; no session file is written. The text is taken after
// RunSession returns, so that it includes the closing summary.
Played Play(const std::string& script, bool json) {
  pellam::testing::TempDir dir;
  const Session s = ParseSession(dir.File("s.session"), script);
  std::ostringstream out;
  auto output = json ? MakeJsonOutput(out, false) : MakeTextOutput(out, false);
  auto driver = MakeInProcessDriver();
  Played played;
  played.result = RunSession(s, *driver, *output, RunOptions{});
  played.text = out.str();
  return played;
}

// Gives the events of one kind in the order they were written, so index 1 is the second of its
// kind. Each line is parsed, whatever its kind, so the output must be JSON throughout and each
// object must have an event field.
std::vector<Json> Events(const std::string& lines, const std::string& kind) {
  std::vector<Json> events;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    const Json event = Json::parse(line);
    if (event["event"] == kind) events.push_back(event);
  }
  return events;
}

TEST(SessionData, EveryOrderCarriesWhatTheSessionLastSent) {
  // The numbers after # are places in the strings list of kStrings, counted from 1: #5 is Vashti
  // and #6 is Sanglier tacheté. Adding a text before them there would make this script name
  // others.
  const std::string script = kStrings +
                             "target  name=PasDeCible\n"
                             "player  name=Vashti hp=900 mana=800 x=4081 y=4212 target=PasDeCible\n"
                             // The profile names the player by index: the same creature.
                             "profile name=#5 class=Mage race=Orc level=30 maxhp=950 maxmana=1000 zone=Durotar\n"
                             "wait 1.5s\nordre\n"
                             "target  name=\"Sanglier tacheté\" hp=70 maxhp=100 combat=1\n"
                             "player  hp=640 combat=yes target=#6\n"
                             "wait 1.2s\nordre\n"
                             "restart\nwait 1.2s\nordre\n";
  const std::vector<Json> orders = Events(Play(script, true).text, "ordre");
  // Stops the test here, as the lines below index the vector without a check.
  ASSERT_EQ(orders.size(), 3u);

  const Json& first = orders[0];
  // Pieced together from two lines of the script: hp, power and position come from player, maxhp,
  // maxpower and zone from profile. Neither mentions combat or death, so both are false. Comparing
  // parsed values makes spacing and field order irrelevant.
  EXPECT_EQ(first["player"], Json::parse(R"({"name":"Vashti","zone":"Durotar","x":4081,"y":4212,"hp":900,
      "maxhp":950,"power_kind":"mana","power":800,"maxpower":1000,"combat":false,"dead":false})"));
  // This target was sent with a name and nothing else, so its health reads 0 of 0.
  EXPECT_EQ(first["target"], Json::parse(R"({"name":"PasDeCible","hp":0,"maxhp":0})"));

  // Carried values stay, given ones change; a target named by index is named as a text.
  const Json& second = orders[1];
  // The second player line gives hp and combat but no position, so 640 replaces 900 while x is
  // still 4081 from the first.
  EXPECT_EQ(second["player"]["hp"], 640);
  EXPECT_EQ(second["player"]["x"], 4081);
  EXPECT_EQ(second["player"]["combat"], true);
  EXPECT_EQ(second["target"], Json::parse("{\"name\":\"Sanglier tachet\xC3\xA9\",\"hp\":70,\"maxhp\":100}"));

  // The library loaded afresh has been sent nothing.
  EXPECT_FALSE(orders[2].contains("player")) << orders[2].dump();
  EXPECT_FALSE(orders[2].contains("target")) << orders[2].dump();
}

TEST(SessionData, TheSummaryCountsOrdersFightsAndBoxes) {
  const std::string script = kStrings +
                             "target  name=PasDeCible\n"
                             "player  name=Vashti hp=900 mana=800 x=4081 y=4212 target=PasDeCible\n"
                             "profile name=Vashti class=Mage race=Orc level=30 maxhp=900 maxmana=900 zone=Durotar\n"
                             "wait 1s\nplayer combat=1\nwait 2s\nplayer combat=0\n"  // 2 s in a first fight
                             "wait 1s\nplayer combat=1\nwait 500\n"                  // a second, to the end
                             "ordre\nordre\n"
                             "colors 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26\n";
  const Played played = Play(script, true);
  EXPECT_EQ(played.result.boxes, 1);
  const std::vector<Json> summaries = Events(played.text, "summary");
  ASSERT_EQ(summaries.size(), 1u);
  const Json& s = summaries[0];
  EXPECT_EQ(s["calls"], 2);
  EXPECT_EQ(s["fights"], 2);
  EXPECT_EQ(s["combat_ms"], 2000 + 500);
  EXPECT_EQ(s["boxes"], 1);
  EXPECT_EQ(s["t_ms"], 4500);
  // The summary closes the session: nothing comes after it.
  EXPECT_EQ(played.text.substr(played.text.rfind('\n', played.text.size() - 2) + 1).find("\"summary\""),
            std::string("{\"event\":").size());

  const std::string text = Play(script, false).text;
  EXPECT_NE(text.find("box     Erreur : essai ajout donn\xC3\xA9"
                      "es \xC3\xA0 tableau complet\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("fights: 2, 0:00:02.500 in combat; message boxes: 1\n"), std::string::npos) << text;
}

TEST(SessionData, AQuietRunKeepsTheTooltipsOfItsOrders) {
  const std::string script = kStrings +
                             "target  name=PasDeCible\n"
                             "player  name=Vashti hp=900 mana=800 x=4081 y=4212 target=PasDeCible\n"
                             "profile name=Vashti class=Mage race=Orc level=30 maxhp=900 maxmana=900 zone=Durotar\n"
                             "run 6s quiet\n";
  const std::string text = Play(script, false).text;
  // Each distinct order is followed by the tooltips that came after it.
  const std::size_t run = text.find("  run     5 calls");
  // The position is the starting point of the next search, so a tooltip shown before the run
  // cannot satisfy it.
  ASSERT_NE(run, std::string::npos) << text;
  EXPECT_NE(text.find(" x tooltip ", run), std::string::npos) << text;

  const std::vector<Json> runs = Events(Play(script, true).text, "run");
  ASSERT_EQ(runs.size(), 1u);
  int64_t tooltips = 0;
  for (const Json& order : runs[0]["orders"]) {
    for (const Json& tooltip : order["tooltips"]) {
      tooltips += tooltip["count"].get<int64_t>();
      // The message without the length the library puts in front.
      EXPECT_EQ(tooltip["text"].get<std::string>().find(tooltip["message"].get<std::string>()),
                tooltip["text"].get<std::string>().find(' ') + 1);
    }
  }
  // Without this the test would pass when no tooltip was kept at all, since the check inside the
  // loops would never run.
  EXPECT_GT(tooltips, 0);
}

TEST(SessionData, PathEdgesAreNumbersAndOtherFilesAreNoPathFiles) {
  // Four lines make an edge, x1, y1, x2, y2, so the twelve numbers fill three slots. The third is
  // all zeros and is not listed as an edge. The -12 shows that a sign survives.
  const std::string script = "strings\nPasDeCible\nend\n"
                             "file PathFile1.txt <<END\n4320\n3650\n4260\n3760\n4260\n3760\n-12\n7\n0\n0\n0\n0\nEND\n"
                             "edges PathFile1.txt\nedges Params.ini\nedges Absent.txt\n";
  const std::vector<Json> shown = Events(Play(script, true).text, "show");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]["edges"], Json::parse(R"([{"slot":1,"x1":4320,"y1":3650,"x2":4260,"y2":3760},
                                                {"slot":2,"x1":4260,"y1":3760,"x2":-12,"y2":7}])"));
  EXPECT_FALSE(shown[0].contains("warning"));
  // A file that is no path file still has an edges field, empty, with the reason in warning; one
  // that is absent says so in exists.
  EXPECT_EQ(shown[1]["edges"], Json::array());
  EXPECT_EQ(shown[1]["warning"], "not a path file: line 1 is \"[Path]\", not a whole number");
  EXPECT_EQ(shown[2]["exists"], false);

  const std::string text = Play(script, false).text;
  EXPECT_NE(text.find("show    PathFile1.txt\n                     | 1: 4320, 3650 -> 4260, 3760\n"
                      "                     | 2: 4260, 3760 -> -12, 7\n"),
            std::string::npos)
      << text;
  // The "0:" at the end is the time that opens the next line of output: no lines of edges follow a
  // file that is no path file.
  EXPECT_NE(text.find("show    Params.ini (not a path file: line 1 is \"[Path]\", not a whole number)\n0:"),
            std::string::npos)
      << text;
}

TEST(SessionData, AStopRequestEndsTheRunAndRemovesItsDirectory) {
  pellam::testing::TempDir base;
  const Session s = ParseSession(base.File("s.session"), kStrings + "wait 1s\nordre\n");
  std::ostringstream out;
  auto output = MakeTextOutput(out, false);
  auto driver = MakeInProcessDriver();
  RunOptions options;
  // The directory is named here so that the test knows which one has to be gone afterwards.
  options.scratch_dir = base.File("scratch");
  // The request is made before the run starts, so the run meets it at its first check, without a
  // real signal being raised.
  cli::RequestInterrupt(SIGINT);
  // Caught by hand because EXPECT_THROW would check the type but give no access to the signal it
  // carries.
  try {
    RunSession(s, *driver, *output, options);
    ADD_FAILURE() << "the run went on";
  } catch (const cli::Interrupted& e) {
    EXPECT_EQ(e.signal(), SIGINT);
  }
  // The request outlives the run it stopped. Left standing, it would stop the runs of later tests
  // in this process too.
  cli::ClearInterrupt();
  EXPECT_FALSE(fs::exists(base.File("scratch")));
  EXPECT_EQ(out.str().find("ordre"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace pellam::play
