#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/TestEngine.h"
#include "logs/Logs.h"
#include "platform/ManualPlatform.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

using testing::TempDir;

// Remembers what Trace.txt held at the moment each message box was shown.
class BoxWatchingPlatform : public ManualPlatform {
 public:
  std::string watched;
  std::vector<std::string> trace_at_box;
  void ShowMessageBox(const std::string& text) override {
    const FileResult<std::string> trace = StdPlatform::ReadFile(watched);
    trace_at_box.push_back(trace ? *trace : "<missing>");
    ManualPlatform::ShowMessageBox(text);
  }
};

class LogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.watched = dir.File("Trace.txt");
    logs.SetDirectory(dir.path());
    logs.LoadJournal();
    logs.ReleaseReports();
  }
  static std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back(Cat(prefix, i));
    return lines;
  }

  TempDir dir;
  BoxWatchingPlatform platform;
  Logs logs{platform};
};

TEST_F(LogsTest, TraceKeepsTheRunsFirstLineAndTheLatest1500) {
  for (int i = 1; i <= 1600; ++i) logs.Trace(Cat("t", i));
  EXPECT_FALSE(dir.Exists("Trace.txt")) << "nothing is written before a flush point";
  logs.Flush();
  auto expected = Numbered("t", 101, 1600);
  expected.insert(expected.begin(), "t1");
  EXPECT_EQ(dir.Lines("Trace.txt"), expected);
  EXPECT_EQ(dir.Read("Trace.txt").substr(0, 8), "t1\r\nt101") << "lines end with CR LF";
  EXPECT_EQ(std::vector<std::string>(logs.lines().begin(), logs.lines().end()), expected);
  EXPECT_EQ(platform.writes[dir.File("Trace.txt")], 1);
}

TEST_F(LogsTest, MessageAfterAFullTraceSnapshotsTheSharedListIntoMessTxt) {
  for (int i = 1; i <= 1501; ++i) logs.Trace(Cat("t", i));
  logs.LogMessage("Recherche Loot");
  logs.Flush();
  // Mess.txt: the run's first line, the 499 latest trace lines, the message.
  auto mess = Numbered("t", 1003, 1501);
  mess.insert(mess.begin(), "t1");
  mess.push_back("Recherche Loot");
  EXPECT_EQ(dir.Lines("Mess.txt"), mess);
  // Trace.txt holds what its own last line left: the message is not in it.
  auto trace = Numbered("t", 1, 1501);
  EXPECT_EQ(dir.Lines("Trace.txt"), trace);

  // The next trace line writes the shortened list: 502 lines.
  logs.Trace("after");
  logs.Flush();
  mess.push_back("after");
  EXPECT_EQ(dir.Lines("Trace.txt"), mess);
  mess.pop_back();
  EXPECT_EQ(dir.Lines("Mess.txt"), mess) << "Mess.txt changes only with a message";
}

TEST_F(LogsTest, EachFileHoldsWhatItsOwnLastWriterLeftWithinOneFlush) {
  logs.Trace("a");
  logs.LogMessage("m1");
  logs.Trace("b");
  logs.LogMessage("m2");
  logs.Trace("c");
  logs.Flush();
  EXPECT_EQ(dir.Lines("Trace.txt"), (std::vector<std::string>{"a", "m1", "b", "m2", "c"}));
  EXPECT_EQ(dir.Lines("Mess.txt"), (std::vector<std::string>{"a", "m1", "b", "m2"}));

  // Across flushes too: a message after a flush leaves Trace.txt alone.
  logs.LogMessage("m3");
  logs.Flush();
  EXPECT_EQ(dir.Lines("Trace.txt"), (std::vector<std::string>{"a", "m1", "b", "m2", "c"}));
  EXPECT_EQ(dir.Lines("Mess.txt"), (std::vector<std::string>{"a", "m1", "b", "m2", "c", "m3"}));
}

TEST_F(LogsTest, TooltipTextOfMessagesAndNumbers) {
  struct Case {
    std::string message;
    std::string tooltip;
  };
  const Case cases[] = {
      {"Detect changement de zone", "25 Detect changement de zone"},
      {"Recherche Loot", "14 Recherche Loot"},
      {std::string("Prêtre"_w), std::string("6 Prêtre"_w)},  // bytes, not UTF-8 characters
      {"", ""},
  };
  for (const auto& c : cases) {
    logs.LogMessage(c.message);
    EXPECT_EQ(logs.tooltip_text(), c.tooltip);
    EXPECT_EQ(logs.lines().back(), c.message) << "the line has no length prefix";
  }
  logs.Flush();
  EXPECT_EQ(dir.Lines("Mess.txt").back(), "") << "an empty message still adds its line";
  logs.SetTooltipNumber(-42);
  EXPECT_EQ(logs.TakeTooltip(), "-42");
  EXPECT_EQ(logs.tooltip_text(), "");
}

// A game text can hold any byte. One that holds a line break must not forge
// a second line (a creature named so as to add a resurrection to the
// journal), and a NUL must not cut the tooltip the host reads as a C string.
TEST_F(LogsTest, ATextWithALineBreakOrANulStaysOneLineOfItsOwnLength) {
  const std::string forged = "Combat x\r\n01/01/01 00:00:00 Rez";
  logs.Trace2(forged);
  using namespace std::string_literals;
  logs.Trace("ERREUR : Zone inconnue : Dur\0otar\r"s);
  logs.LogMessage("Deciblage automatique de la cible a\0b\nc"s);
  logs.Flush();
  EXPECT_EQ(dir.Lines("Trace2.txt"), (std::vector<std::string>{"22/12/2026 10:00:00 Combat x??01/01/01 00:00:00 Rez"}));
  EXPECT_EQ(dir.Lines("Trace.txt"), (std::vector<std::string>{"ERREUR : Zone inconnue : Dur?otar?"}));
  EXPECT_EQ(dir.Lines("Mess.txt"), (std::vector<std::string>{"ERREUR : Zone inconnue : Dur?otar?",
                                                             "Deciblage automatique de la cible a?b?c"}));
  // The length in front counts the text's bytes, which the masking keeps.
  EXPECT_EQ(logs.tooltip_text(), "39 Deciblage automatique de la cible a?b?c");
}

TEST_F(LogsTest, JournalLinesAreDatedAndKeepTheFileFirstLine) {
  platform.SetNow(39252.0 + (22 * 3600 + 22 * 60 + 17) / 86400.0);
  logs.Trace2("Combat Sanglier");
  platform.SetNow(39252.0 + (86400 - 0.3) / 86400.0);  // rounds into the next day
  logs.Trace2("Rez");
  logs.Flush();
  EXPECT_EQ(dir.Lines("Trace2.txt"),
            (std::vector<std::string>{"19/06/2007 22:22:17 Combat Sanglier", "20/06/2007 00:00:00 Rez"}));

  for (int i = 0; i < 1600; ++i) logs.Trace2(Cat("j", i));
  logs.Flush();
  const auto journal = dir.Lines("Trace2.txt");
  ASSERT_EQ(journal.size(), 1501u);
  EXPECT_EQ(journal.front(), "19/06/2007 22:22:17 Combat Sanglier");
  EXPECT_EQ(journal.back(), "20/06/2007 00:00:00 j1599");
}

TEST_F(LogsTest, FilesAreWrittenBeforeAMessageBoxIsShown) {
  logs.Trace("before the box");
  logs.ShowError("Erreur");
  ASSERT_EQ(platform.trace_at_box.size(), 1u);
  EXPECT_EQ(platform.trace_at_box[0], "before the box\r\n");
  EXPECT_EQ(platform.message_boxes, (std::vector<std::string>{"Erreur"}));
}

TEST_F(LogsTest, OneWritePerFlushNoneWhenNothingChanged) {
  for (int i = 0; i < 5; ++i) logs.Trace("y");
  logs.Flush();
  logs.Flush();
  EXPECT_EQ(platform.writes[dir.File("Trace.txt")], 1) << "one write per flush, none when nothing changed";
}

TEST_F(LogsTest, ReportTracesEveryTimeJournalsOnceAndShowsItsBox) {
  logs.Report("Erreur dans Ordre : x", true);
  logs.Report("Erreur dans Ordre : x", false);
  logs.Report("Erreur dans Ordre : y", false);
  logs.Flush();
  const auto trace = dir.Lines("Trace.txt");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Erreur dans Ordre : x"), 2);
  const auto journal = dir.Lines("Trace2.txt");
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_NE(journal[0].find("Erreur dans Ordre : x"), std::string::npos);
  EXPECT_NE(journal[1].find("Erreur dans Ordre : y"), std::string::npos);
  EXPECT_EQ(platform.message_boxes, (std::vector<std::string>{"Erreur dans Ordre : x"}));
}

TEST_F(LogsTest, AFloodOfDistinctReportsCannotPushTheJournalOut) {
  logs.Trace2("journal line");
  for (int i = 0; i < 3000; ++i) logs.Report(Cat("Erreur ", i), false);
  logs.Flush();
  const auto journal = dir.Lines("Trace2.txt");
  EXPECT_EQ(journal.size(), 1 + Logs::kJournaledReportLimit);
  EXPECT_EQ(logs.lines().back(), "Erreur 2999") << "the trace still gets every report";
}

TEST_F(LogsTest, MissingDirectoryIsReportedOnceNothingIsLostAndWritesAreRetried) {
  const std::string missing = dir.File("later/");
  logs.SetDirectory(missing);
  logs.Trace("first");
  logs.Trace2("event");
  logs.Flush();
  ASSERT_EQ(platform.message_boxes.size(), 1u) << "one box for what failed together";
  const std::string box = platform.message_boxes[0];
  EXPECT_NE(box.find("Erreur d'écriture du fichier "_w), std::string::npos);
  EXPECT_NE(box.find(missing + "Trace.txt"), std::string::npos);
  EXPECT_NE(box.find(missing + "Trace2.txt"), std::string::npos);

  for (int i = 0; i < 3; ++i) {
    logs.Trace("more");
    logs.Flush();
  }
  EXPECT_EQ(platform.message_boxes.size(), 1u) << "a file's failure is reported once";

  std::filesystem::create_directory(missing);
  logs.Trace("last");
  logs.Flush();
  const auto trace = dir.Lines("later/Trace.txt");
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "first");
  EXPECT_EQ(trace.back(), "last");
  EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                         [&](const std::string& l) { return l.find(missing + "Trace.txt") != std::string::npos; }),
            trace.end())
      << "the failure is in the trace";
  const auto journal = dir.Lines("later/Trace2.txt");
  ASSERT_EQ(journal.size(), 3u);  // the event and the two failures, each once
  EXPECT_NE(journal[0].find("event"), std::string::npos);

  // Once written, a new failure of the same file is reported again.
  platform.unwritable.insert(missing + "Trace.txt");
  logs.Trace("x");
  logs.Flush();
  EXPECT_EQ(platform.message_boxes.size(), 2u);
}

TEST_F(LogsTest, OneFileFailingLeavesTheOthersWritten) {
  platform.unwritable.insert(dir.File("Mess.txt"));
  logs.LogMessage("m");
  logs.Trace("t");
  logs.Flush();
  EXPECT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].find("Mess.txt"), std::string::npos);
  EXPECT_EQ(dir.Lines("Trace.txt").front(), "m");
  platform.unwritable.clear();
  logs.Flush();
  EXPECT_EQ(dir.Lines("Mess.txt"), (std::vector<std::string>{"m"})) << "the snapshot waited for the retry";
}

// The files against a plain model of the rules: one list of strings, its
// second line erased while it is over the limit, each file the joined list
// right after its own writer's last line. Thousands of lines of every length
// (empty ones, long ones, a long first line that every trim moves) go through
// the window's moves and the reclaiming of its buffer.
TEST_F(LogsTest, FilesMatchAPlainModelOfTheRulesThroughALongRun) {
  std::deque<std::string> model;
  std::string trace_file;
  std::string mess_file;
  bool trace_since_flush = false;
  bool mess_since_flush = false;
  bool any_message = false;
  // A file's content is taken when the other writer is about to change the list.
  auto settle = [&](bool& since, std::string& file) {
    if (since) file = JoinCrLf(model);
    since = false;
  };
  auto add = [&](std::size_t limit, const std::string& line) {
    while (model.size() > limit && model.size() >= 2) model.erase(model.begin() + 1);
    model.push_back(line);
  };
  uint32_t seed = 20070619;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  auto line_of = [&](int i) {
    const uint32_t kind = next() % 64;
    if (kind == 0) return std::string();
    if (kind == 1) return std::string(2000 + next() % 6000, static_cast<char>('a' + i % 26));
    return Cat("line ", i, " ", std::string(next() % 60, 'x'));
  };

  const std::string first(3000, 'F');
  logs.Trace(first);
  add(Logs::kTraceLimit, first);
  trace_since_flush = true;
  for (int i = 0; i < 8000; ++i) {
    const uint32_t op = next() % 100;
    if (op < 85) {
      const std::string line = line_of(i);
      settle(mess_since_flush, mess_file);
      logs.Trace(line);
      add(Logs::kTraceLimit, line);
      trace_since_flush = true;
    } else if (op < 92) {
      const std::string line = line_of(i);
      settle(trace_since_flush, trace_file);
      logs.LogMessage(line);
      add(Logs::kMessLimit, line);
      mess_since_flush = any_message = true;
    } else {
      settle(trace_since_flush, trace_file);
      settle(mess_since_flush, mess_file);
      logs.Flush();
      ASSERT_EQ(dir.Read("Trace.txt"), trace_file) << "after " << i << " steps";
      if (any_message) {
        ASSERT_EQ(dir.Read("Mess.txt"), mess_file) << "after " << i << " steps";
      }
      ASSERT_EQ(std::vector<std::string>(logs.lines().begin(), logs.lines().end()),
                std::vector<std::string>(model.begin(), model.end()));
    }
  }
  EXPECT_EQ(logs.lines().front(), first) << "the run's first line never leaves";
}

// A pipe where a log belongs: opening it for writing could wait for a reader
// forever, and what it carries is not a log. It is reported once and left
// alone for the run; the other files are written as usual.
TEST(LogsOnAPipe, APipeInPlaceOfALogIsNeitherWaitedForNorWritten) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("Trace.txt").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.File("Trace2.txt").c_str(), 0600), 0);
  // With a reader waiting on the pipe, an open for writing would succeed.
  const int reader = open(dir.File("Trace.txt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ManualPlatform platform;
  Logs logs(platform);
  logs.SetDirectory(dir.path());
  logs.LoadJournal();
  logs.ReleaseReports();
  for (int call = 0; call < 3; ++call) {
    logs.Trace("t");
    logs.Trace2("j");
    logs.LogMessage("m");
    logs.Flush();
  }
  ASSERT_EQ(platform.message_boxes.size(), 1u) << "reported once, not at every flush";
  const std::string& box = platform.message_boxes[0];
  EXPECT_NE(box.find(dir.File("Trace.txt") + " : not a regular file"), std::string::npos) << box;
  EXPECT_NE(box.find(dir.File("Trace2.txt") + " : not a regular file"), std::string::npos) << box;
  char byte = 0;
  EXPECT_EQ(read(reader, &byte, 1), 0) << "the pipe received nothing";
  close(reader);
  struct stat st {};
  ASSERT_EQ(stat(dir.File("Trace2.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the journal's pipe is not replaced by a file either";
  EXPECT_FALSE(dir.Exists("Trace2.txt.tmp"));
  EXPECT_EQ(dir.Lines("Mess.txt").back(), "m");

  // Not even once the pipe is gone: a path found to be no file stays alone this run.
  std::filesystem::remove(dir.File("Trace.txt"));
  logs.Trace("later");
  logs.Flush();
  EXPECT_FALSE(dir.Exists("Trace.txt"));
}

// A full disk: every write stops half-way. The journal keeps every line it
// had, on disk and in memory; each file is written whole once there is room.
TEST(LogsOnAFullDisk, TheJournalSurvivesAFailedWriteAndEveryFileIsWrittenWholeLater) {
  TempDir dir;
  dir.Write("Trace2.txt", "old 1\r\nold 2\r\n");
  ManualPlatform platform;
  Logs logs(platform);
  logs.SetDirectory(dir.path());
  logs.LoadJournal();
  logs.ReleaseReports();
  for (int i = 0; i < 300; ++i) logs.Trace(Cat("t", i));
  logs.Trace2("Combat Sanglier");

  platform.disk_full = true;
  logs.Flush();
  EXPECT_EQ(dir.Read("Trace2.txt"), "old 1\r\nold 2\r\n") << "never half old and half new";
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].find("No space left on device"), std::string::npos);

  platform.disk_full = false;
  logs.Trace("after");
  logs.Flush();
  EXPECT_EQ(dir.Lines("Trace.txt"), std::vector<std::string>(logs.lines().begin(), logs.lines().end()))
      << "the part-way write is redone whole";
  EXPECT_EQ(dir.Lines("Trace.txt").back(), "after");
  const auto journal = dir.Lines("Trace2.txt");
  ASSERT_EQ(journal.size(), 5u);  // the old lines, the fight, the two failures
  EXPECT_EQ(journal[0], "old 1");
  EXPECT_EQ(journal[1], "old 2");
  EXPECT_EQ(journal[2], "22/12/2026 10:00:00 Combat Sanglier");
  EXPECT_EQ(platform.message_boxes.size(), 1u);
}

TEST(LogsStartup, ReportsWaitForTheJournalAndJoinItsOldLines) {
  TempDir dir;
  ManualPlatform platform;
  Logs logs(platform);
  logs.SetDirectory(dir.path());
  dir.Write("Trace2.txt", "old 1\r\nold 2\r\n");
  logs.Report("early", true);
  logs.Flush();
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_EQ(dir.Read("Trace2.txt"), "old 1\r\nold 2\r\n");
  logs.LoadJournal();
  logs.Trace2("separator");
  logs.ReleaseReports();
  logs.Flush();
  const auto journal = dir.Lines("Trace2.txt");
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[0], "old 1");
  EXPECT_NE(journal[2].find("separator"), std::string::npos);
  EXPECT_NE(journal[3].find("early"), std::string::npos);
  EXPECT_EQ(platform.message_boxes, (std::vector<std::string>{"early"}));
}

}  // namespace
}  // namespace pellam
