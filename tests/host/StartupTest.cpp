#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "common/TestEngine.h"
#include "host/Exports.h"
#include "host/Startup.h"
#include "navigation/PathStore.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

using testing::TempDir;
using testing::TestEngine;

// Files named by a TraceRep of "" or "-" land in the current directory: run
// such start-ups inside the test's own directory.
class ScopedCurrentDir {
 public:
  // The old directory is saved by the initialiser, before the body changes it. The current
  // directory belongs to the whole process, so a failed restore would affect the tests that
  // follow.
  explicit ScopedCurrentDir(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  // Also runs when an ASSERT leaves the test early. The object is declared after the TestEngine,
  // so it is destroyed first and the process has left the test directory before the engine goes.
  ~ScopedCurrentDir() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

// Keeps the order and any duplicates, so the size of the result tells how many times something was
// reported.
std::vector<std::string> Matching(const std::vector<std::string>& texts, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& t : texts) {
    if (t.find(part) != std::string::npos) out.push_back(t);
  }
  return out;
}

// A journal line puts a space between its date and these 59 dashes, which is why the tests below
// compare the last 60 characters.
const std::string kSeparator(59, '-');

TEST(Startup, MissingParamsIniIsReportedOnceAndTheRunGoesOnWithoutSettings) {
  TestEngine t;
  // With no settings TraceRep is "", so the logs take bare names and land in the current
  // directory, where "./Params.ini" is looked up too.
  ScopedCurrentDir here(t.dir.path());
  RunStartup(t.e(), "./Params.ini");
  const auto boxes = Matching(t.platform.message_boxes, "Params.ini");
  ASSERT_EQ(boxes.size(), 1u) << "no separate report per key of a file that could not be read";
  // Only the start is compared: the reason that follows the colon comes from the failed read.
  EXPECT_EQ(boxes[0].rfind("Impossible de lire ./Params.ini : ", 0), 0u) << boxes[0];
  // The settings keep their empty values. A file that can be read but lacks AddonSaveFile gives
  // "-" instead, as the next test shows.
  EXPECT_EQ(t.e().settings.BaseColorNumber, 0);
  EXPECT_EQ(t.e().settings.TraceRep, "");
  EXPECT_EQ(t.e().settings.AddonSaveFile, "");
  // The journal in the current directory: this run's separator, then the report.
  const auto journal = t.FileLines("Trace2.txt");
  ASSERT_GE(journal.size(), 2u);
  EXPECT_NE(journal[0].find(kSeparator), std::string::npos);
  EXPECT_NE(journal[1].find("Impossible de lire ./Params.ini"), std::string::npos);
  EXPECT_EQ(t.e().intake.GoodChecksumCount, 1) << "later steps ran";
  EXPECT_EQ(t.e().world.LootClickY, 768);
}

TEST(Startup, MissingSectionsAndKeysAreReportedByNameAndReadAsTheReaderGivesThem) {
  struct Case {
    std::string params;  // %DIR% is the test directory
    std::string report;  // "" when none is expected
    int32_t radix;
    std::string addon;
  };
  const Case cases[] = {
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=86\n", "", 86, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n", "%CLE% absente de %INI% : [Graph] BaseColorNumber", 0, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nRadix=86\n",
       "%CLE% absente de %INI% : [Graph] BaseColorNumber", 0, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\n[Graph]\nBaseColorNumber=86\n", "%CLE% absente de %INI% : [Path] AddonSaveFile", 86,
       "-"},
      {"[Path]\nTraceRep=%DIR%\n", "%CLE%s absentes de %INI% : [Path] AddonSaveFile, [Graph] BaseColorNumber", 0, "-"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=8 6\n",
       "BaseColorNumber n'est pas un nombre dans %INI% : \"8 6\"", 0, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=\n",
       "BaseColorNumber n'est pas un nombre dans %INI% : \"\"", 0, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber =  36 \n", "", 36, "a.lua"},
      // A radix no add-on can draw is reported and still used as it is.
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=90\n",
       "BaseColorNumber hors de 2 %A% 86 dans %INI% : 90, %UTILISE% tel quel", 90, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=1\n",
       "BaseColorNumber hors de 2 %A% 86 dans %INI% : 1, %UTILISE% tel quel", 1, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=0\n",
       "BaseColorNumber hors de 2 %A% 86 dans %INI% : 0, %UTILISE% tel quel", 0, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=-86\n",
       "BaseColorNumber hors de 2 %A% 86 dans %INI% : -86, %UTILISE% tel quel", -86, "a.lua"},
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=2\n", "", 2, "a.lua"},
      // A long value is quoted by its first 80 bytes.
      {"[Path]\nTraceRep=%DIR%\nAddonSaveFile=a.lua\n[Graph]\nBaseColorNumber=" + std::string(100000, '7') + "x\n",
       "BaseColorNumber n'est pas un nombre dans %INI% : \"" + std::string(80, '7') + "...\"", 0, "a.lua"},
  };
  for (const auto& c : cases) {
    TestEngine t;
    auto fill = [&](std::string text) {
      // %CLE%: the word as the library writes it, in Windows-1252.
      for (const auto& [from, to] : {std::pair<std::string, std::string>{"%DIR%", t.dir.path()},
                                     std::pair<std::string, std::string>{"%INI%", t.dir.File("Params.ini")},
                                     std::pair<std::string, std::string>{"%CLE%", std::string("Clé"_w)},
                                     std::pair<std::string, std::string>{"%A%", std::string("à"_w)},
                                     std::pair<std::string, std::string>{"%UTILISE%", std::string("utilisé"_w)}}) {
        for (auto p = text.find(from); p != std::string::npos; p = text.find(from)) text.replace(p, from.size(), to);
      }
      return text;
    };
    t.dir.Write("Params.ini", fill(c.params));
    t.Start();
    const std::string expected = fill(c.report);
    const auto ini_boxes = Matching(t.platform.message_boxes, t.dir.File("Params.ini"));
    if (c.report.empty()) {
      EXPECT_TRUE(ini_boxes.empty()) << c.params;
    } else {
      ASSERT_EQ(ini_boxes.size(), 1u) << c.params;
      EXPECT_EQ(ini_boxes[0], expected);
      EXPECT_FALSE(
          Matching(std::vector<std::string>(t.e().logs.journal().begin(), t.e().logs.journal().end()), expected)
              .empty());
    }
    EXPECT_EQ(t.e().settings.BaseColorNumber, c.radix) << c.params;
    EXPECT_EQ(t.e().settings.AddonSaveFile, c.addon) << c.params;
  }
}

TEST(Startup, TraceRepIsAPrefixUsedExactlyAsWritten) {
  TestEngine t;
  // The directory exists, so a path joined with a slash would have worked and the wrong file would
  // show up below. TraceRep has no final slash, so the names are glued on: logs + Trace.txt gives
  // logsTrace.txt.
  std::filesystem::create_directory(t.dir.File("logs"));
  t.dir.Write("Params.ini", "[Path]\r\nTraceRep=" + t.dir.File("logs") + "\r\n[Graph]\r\nBaseColorNumber=86\r\n");
  t.Start();
  EXPECT_TRUE(t.dir.Exists("logsTrace.txt"));
  EXPECT_TRUE(t.dir.Exists("logsTrace2.txt"));
  EXPECT_FALSE(t.dir.Exists("logs/Trace.txt"));
}

TEST(Startup, EachStartUpAppendsOneDatedSeparatorAndStartsAFreshTrace) {
  TestEngine t;
  t.dir.Write("Trace2.txt", "first line of the journal\r\n");
  t.Start();
  t.e().logs.Trace("marker of the first run");
  t.e().logs.Flush();

  t.platform.AdvanceMs(60000);
  Engine second(t.platform);
  RunStartup(second, t.dir.File("Params.ini"));
  const auto journal = t.FileLines("Trace2.txt");
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[0], "first line of the journal");
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& l) {
                            return l.size() > 59 && l.substr(l.size() - 60) == " " + kSeparator;
                          }),
            2);
  EXPECT_EQ(journal[1].rfind("22/12/2026 10:00:00 ", 0), 0u) << journal[1];
  const auto trace = t.FileLines("Trace.txt");
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "marker of the first run"), trace.end());
  EXPECT_FALSE(trace.empty());
}

TEST(Startup, MissingJournalStartsEmptySilently) {
  TestEngine t;
  t.Start();
  // A missing journal is what a first run finds, so it must not cause a box; the separator then
  // becomes the first line of the file.
  EXPECT_TRUE(Matching(t.platform.message_boxes, "Trace2.txt").empty());
  const auto journal = t.FileLines("Trace2.txt");
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal[0], "22/12/2026 10:00:00 " + kSeparator);
}

TEST(Startup, UnreadableJournalIsReportedAndNotOverwritten) {
  TestEngine t;
  const std::string old = "19/06/2007 22:22:17 Combat Sanglier\r\n";
  t.dir.Write("Trace2.txt", old);
  // The file exists with its content but reading it is refused, which must be treated differently
  // from a missing file.
  t.platform.unreadable.insert(t.dir.File("Trace2.txt"));
  t.Start();
  const auto boxes = Matching(t.platform.message_boxes, t.dir.File("Trace2.txt"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Journal illisible, non réécrit : "_w, 0), 0u);
  // A new line followed by a flush would normally rewrite the journal from memory. Memory lacks
  // the old lines, so writing here would destroy them.
  t.e().logs.Trace2("Rez");
  t.e().logs.Flush();
  EXPECT_EQ(t.dir.Read("Trace2.txt"), old);
  const auto trace = t.FileLines("Trace.txt");
  EXPECT_FALSE(Matching(trace, "Journal illisible").empty()) << "the trace still tells";
}

TEST(Startup, ReportsBeforeTheJournalFollowItsOldLinesAndTheSeparator) {
  TestEngine t;
  t.dir.Write("Trace2.txt", "a\r\nb\r\nc\r\n");
  // The [Graph] section is left out, so the problem is found while the settings are read, before
  // the journal has been loaded.
  t.dir.Write("Params.ini", "[Path]\r\nTraceRep=" + t.dir.path() + "\r\nAddonSaveFile=x\r\n");
  t.Start();
  const auto journal = t.FileLines("Trace2.txt");
  ASSERT_GE(journal.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3), (std::vector<std::string>{"a", "b", "c"}));
  // Three old lines fill indexes 0 to 2, so the separator is at 3 and the held report right after
  // it at 4.
  EXPECT_NE(journal[3].find(kSeparator), std::string::npos);
  EXPECT_NE(journal[4].find("[Graph] BaseColorNumber"), std::string::npos);
}

TEST(Startup, ATraceRepThatCannotBeWrittenIsReportedOnceAndTheLibraryKeepsWorking) {
  TestEngine t;
  const std::string missing = t.dir.File("no-such-dir/");
  t.dir.Write("Params.ini",
              "[Path]\r\nAddonSaveFile=x\r\nTraceRep=" + missing + "\r\n[Graph]\r\nBaseColorNumber=86\r\n");
  t.Start();
  for (int i = 0; i < 5; ++i) {
    t.platform.AdvanceMs(1200);
    const std::string order = boundary::Ordre(t.e());
    EXPECT_EQ(order.substr(order.size() - 6), "abcdef");
    boundary::SaisieInfo(t.e(), 0);
    boundary::SaisieInfo(t.e(), -1);
    t.e().logs.LogMessage("status");
    boundary::Tooltip(t.e());
  }
  const auto write_boxes = Matching(t.platform.message_boxes, "Erreur d'écriture"_w.data());
  // The first flush finds the three files failing; each is reported once.
  std::string all;
  for (const auto& box : write_boxes) all += box + "\n";
  for (const char* name : {"Trace.txt", "Trace2.txt", "Mess.txt"}) {
    const std::string needle = " " + missing + name + " ";
    std::size_t count = 0;
    for (auto p = all.find(needle); p != std::string::npos; p = all.find(needle, p + 1)) ++count;
    EXPECT_EQ(count, 1u) << name << " in:\n" << all;
  }
  EXPECT_FALSE(Matching(std::vector<std::string>(t.e().logs.journal().begin(), t.e().logs.journal().end()),
                        missing + "Trace.txt")
                   .empty())
      << "kept in memory for when the directory comes back";
}

// A NUL inside a path setting would make the system name the file before it:
// TraceRep=logs/x<NUL>/ would write the trace over logs/x and read it back as
// the spell and path files. Such a setting is reported by name, and no file
// is read or written through it, nor anywhere else instead.
TEST(Startup, APathSettingHoldingANulNamesNoFileAtAll) {
  using namespace std::string_literals;
  TestEngine t;
  std::filesystem::create_directory(t.dir.File("logs"));
  // This is the file the system would open if the setting were cut at its NUL, so its content
  // shows at the end whether anything was written through it.
  t.dir.Write("logs/x", "mine\r\n");
  t.dir.Write("SavedVariables.lua", "x = {\r\n[\"chainesWOW\"] = {\r\n\"Durotar\",\r\n}\r\n");
  // The s suffix is needed: as plain C strings, these literals would end at their \0 and the NUL
  // would not reach the file.
  t.dir.Write("Params.ini", "[Path]\r\nTraceRep="s + t.dir.File("logs/x") + "\0/\r\nAddonSaveFile="s +
                                t.dir.File("SavedVariables.lua") + "\0.bak\r\n[Graph]\r\nBaseColorNumber=86\r\n"s);
  t.Start();
  const std::string ini = t.dir.File("Params.ini");
  // The whole list is compared: no further box may appear for a file reached through these
  // settings. Positions count from 1, so a NUL after an N-byte path is character N + 1.
  EXPECT_EQ(t.platform.message_boxes,
            (std::vector<std::string>{
                Cat("Réglage [Path] AddonSaveFile inutilisable dans "_w, ini, " : octet nul (caractère "_w,
                    t.dir.File("SavedVariables.lua").size() + 1, ") ; le fichier de chaines n'est pas lu"),
                Cat("Réglage [Path] TraceRep inutilisable dans "_w, ini, " : octet nul (caractère "_w,
                    t.dir.File("logs/x").size() + 1,
                    ") ; aucun fichier n'est lu ni écrit par ce chemin : journaux en mémoire seulement, ni "
                    "ManaCooldowns.txt ni fichiers de path"_w)}));
  // The file before the NUL exists and holds "Durotar", so an empty text here proves that the
  // shortened name was not opened.
  EXPECT_EQ(t.e().world.Chaines[1], "") << "the save file is not read through the setting";

  // The path tree is neither loaded nor saved; the logs stay in memory.
  t.e().world.PlayerSlot = 1;
  t.e().world.CreaturesTab[1].Zone = "Durotar";
  t.e().world.CreaturesTab[1].X = 4000;
  t.e().world.CreaturesTab[1].Y = 4200;
  boundary::SaisieInfo(t.e(), -1);
  LoadPathTree(t.e());
  // The refusal to load is a status message, with its 52-byte length in front, while the refusal
  // to save below is a box.
  EXPECT_EQ(t.e().logs.tooltip_text(), "52 Path tree non chargé : réglage TraceRep inutilisable"_w);
  boundary::SavePathTree(t.e());
  EXPECT_EQ(t.platform.message_boxes.back(),
            "Erreur : sauvegarde du path tree impossible : réglage TraceRep inutilisable"_w);
  EXPECT_EQ(t.e().nav.PathTree.UsableCount(1), 2) << "the save still records its two points";
  // Gives the journal a new line and then calls an export, so that a write would happen here if
  // the logs still had a usable path.
  t.e().logs.Trace2("Rez");
  boundary::Ordre(t.e());

  EXPECT_EQ(t.dir.Read("logs/x"), "mine\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir.File("logs")),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing written beside it";
  // These are the places a wrong fallback could write to: beside Params.ini, inside logs, or at
  // logs/x with the file name glued on.
  for (const char* name : {"Trace.txt", "Trace2.txt", "Mess.txt", "logs/Trace.txt", "logs/xTrace.txt"}) {
    EXPECT_FALSE(t.dir.Exists(name)) << name;
  }
  EXPECT_FALSE(Matching(std::vector<std::string>(t.e().logs.journal().begin(), t.e().logs.journal().end()),
                        "TraceRep inutilisable")
                   .empty())
      << "the journal keeps the report in memory";
}

// A pipe given as the save file or where the spell file belongs would block
// the start-up (and the host's load) for good; /dev/zero as the save file
// would be read until memory ran out. Each is reported with its name and
// reason, is not read, and start-up goes on as for a missing file.
TEST(Startup, APipeOrADeviceInPlaceOfAFileToReadIsReportedAndStartUpGoesOn) {
  TestEngine t;
  ASSERT_EQ(mkfifo(t.dir.File("ManaCooldowns.txt").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(t.dir.File("SavedVariables.lua").c_str(), 0600), 0);
  t.Start();
  EXPECT_EQ(t.platform.message_boxes,
            (std::vector<std::string>{"Impossible de lire le fichier de chaines " + t.dir.File("SavedVariables.lua") +
                                          " : not a regular file",
                                      "Lecture impossible de " + t.dir.File("ManaCooldowns.txt") +
                                          " : not a regular file"}));
  EXPECT_EQ(t.e().abilities.FormChangeTime, t.platform.Now()) << "start-up ran to its last step";

  TestEngine zero;
  zero.dir.Write("Params.ini", "[Path]\r\nAddonSaveFile=/dev/zero\r\nTraceRep=" + zero.dir.path() +
                                   "\r\n[Graph]\r\nBaseColorNumber=86\r\n");
  zero.Start();
  EXPECT_FALSE(
      Matching(zero.platform.message_boxes, "Impossible de lire le fichier de chaines /dev/zero : not a regular file")
          .empty());
}

TEST(Startup, StepsRunInOrderEachWithItsOwnTraceLines) {
  TestEngine t;
  t.dir.Write("SavedVariables.lua", "x = {\r\n[\"chainesWOW\"] = {\r\n\"Durotar\",\r\n}\r\n");
  t.dir.Write("ManaCooldowns.txt", "Corruption\r\n25;40\r\n4;14\r\n0\r\n");
  // Moves the clock off its initial value, so the times checked at the end must have been set by
  // start-up and not when the engine was built.
  t.platform.AdvanceMs(1234);
  t.Start();
  // Every file this run reads is present and well formed, so any box would be a false report.
  EXPECT_TRUE(t.platform.message_boxes.empty());
  const auto trace = t.FileLines("Trace.txt");
  // 8: the intake buffer; 9: the 50 creatures; 10 and 11: the 20 circuit
  // points and the path-recording point; 12: the path tree.
  std::vector<std::string> expected = {"reinitLigneInfoCourante"};
  expected.insert(expected.end(), 50, "TCreature.create");
  // 20 circuit points and one recording point leave identical lines, hence a single run of 21.
  expected.insert(expected.end(), 21, "Tpoint.create");
  expected.push_back("LoadPathTree");
  ASSERT_GE(trace.size(), expected.size());
  // Only the beginning is compared, because the path tree adds lines of its own after its name.
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  // 16: the movement target, after the path tree's own lines; 17: the game strings.
  const auto after_tree = trace.begin() + static_cast<std::ptrdiff_t>(expected.size());
  // The 21 earlier points lie before after_tree, so the first match from here on is the movement
  // target.
  const auto move_target = std::find(after_tree, trace.end(), "Tpoint.create");
  ASSERT_NE(move_target, trace.end());
  // A search that finds nothing returns the end of its range, so this equality means the game
  // strings were not loaded before the target was created.
  EXPECT_EQ(std::find(after_tree, move_target, "LoadChainesDeCaracteres"), move_target);
  ASSERT_NE(move_target + 1, trace.end());
  EXPECT_EQ(*(move_target + 1), "LoadChainesDeCaracteres");
  // With good files, the steps after the game strings add no trace line, so this one stays last.
  EXPECT_EQ(trace.back(), "LoadChainesDeCaracteres");
  EXPECT_EQ(t.e().world.Chaines[1], "Durotar");
  EXPECT_EQ(t.e().abilities.ManaCosts[1].Name, "Corruption");

  // 7: the run's one journal line.
  const auto journal = t.FileLines("Trace2.txt");
  // Exactly one line: a run without problems journals its separator and nothing else.
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].substr(journal[0].size() - 60), " " + kSeparator);

  // 13 to 15 and 19: clocks, keys, loot point and the movement memory.
  const double now = t.e().Now();
  // All three clocks must hold the same moment, since time stands still during start-up.
  EXPECT_DOUBLE_EQ(t.e().decision.LastDecisionTime, now);
  EXPECT_DOUBLE_EQ(t.e().abilities.FormChangeTime, now);
  EXPECT_DOUBLE_EQ(t.e().world.TargetAcquiredTime, now);
  EXPECT_EQ(t.e().nav.KeyTurnLeft, "Q");
  EXPECT_EQ(t.e().nav.KeyTurnRight, "D");
  EXPECT_EQ(t.e().nav.KeyForward, "Z");
  EXPECT_EQ(t.e().nav.KeyBackward, "S");
  EXPECT_EQ(t.e().world.LootClickX, 0);
  EXPECT_EQ(t.e().world.LootClickY, 768);
  EXPECT_EQ(t.e().decision.LootState, 0);
  EXPECT_EQ(t.e().nav.StuckCount, 1);
  // The target starts at the origin; its creation was already seen in the trace, and this checks
  // its value.
  EXPECT_EQ(t.e().nav.MoveTarget, (TPoint{0, 0}));
}

TEST(Startup, IntakeStateIsSet) {
  TestEngine t;
  t.Start();
  const auto& in = t.e().intake;
  // -1 stands for no line received yet, so any real line number will differ from it.
  EXPECT_EQ(in.LastLineID, -1);
  // The good count starts at 1 while the other three counters start at 0, so code that reads it
  // must allow for one that no received line caused.
  EXPECT_EQ(in.GoodChecksumCount, 1);
  EXPECT_EQ(in.BadChecksumCount, 0);
  EXPECT_EQ(in.LineIDChangedCount, 0);
  EXPECT_EQ(in.LineIDRepeatCount, 0);
  // The buffer is used from index 1 to 25, and -1 marks an empty place.
  for (std::size_t i = 1; i <= 25; ++i) EXPECT_EQ(in.LigneInfoCourante[i], -1);
  // Slot 0 means that no player is known yet; the tests that need a player set slot 1 themselves.
  EXPECT_EQ(t.e().world.PlayerSlot, 0);
}

}  // namespace
}  // namespace pellam
