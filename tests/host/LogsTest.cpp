/*
 * Drives one Logs object against a temporary directory and a controllable platform, then reads the
 * written files back. Trace and LogMessage add to one shared list of lines, from which Trace.txt
 * and Mess.txt each take their own snapshot, while Trace2 and Report feed the dated journal in
 * Trace2.txt. Unless write-through is on, lines stay in memory until Flush or a message box.
 * Reports reach the journal and the screen only after LoadJournal and ReleaseReports, in that
 * order; the fixture makes both calls, and the last test delays them on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
  // One entry per box, in order; "<missing>" stands for a file that could not be read at that
  // moment.
  std::vector<std::string> trace_at_box;
  // Reads the file before passing the box on, so the entry shows what was already on disk when the
  // box appeared. The qualified call goes straight to StdPlatform, whatever a nearer class
  // overrides.
  void MessageBox(const std::string& text) override {
    std::string error;
    trace_at_box.push_back(StdPlatform::ReadFile(watched, &error).value_or("<missing>"));
    ManualPlatform::MessageBox(text);
  }
};

class LogsTest : public ::testing::Test {
 protected:
  // The directory has to be set first, because LoadJournal looks for Trace2.txt there. Without
  // ReleaseReports, reports would stay held back and the box and journal checks below would see
  // nothing.
  void SetUp() override {
    platform.watched = dir.File("Trace.txt");
    logs.SetDirectory(dir.path());
    logs.LoadJournal();
    logs.ReleaseReports();
  }
  // Both ends are included: from 101 to 1600 gives 1500 lines.
  static std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back(Cat(prefix, i));
    return lines;
  }

  // Declaration order matters: logs is built from platform, so platform must exist before it and
  // outlive it.
  TempDir dir;
  BoxWatchingPlatform platform;
  Logs logs{platform};
};

TEST_F(LogsTest, TraceKeepsTheRunsFirstLineAndTheLatest1500) {
  for (int i = 1; i <= 1600; ++i) logs.Trace(Cat("t", i));
  EXPECT_FALSE(dir.Exists("Trace.txt")) << "nothing is written before a flush point";
  logs.Flush();
  // 1600 lines exceed the limit, so t2 to t100 are dropped: the first line plus t101 to t1600
  // makes 1501.
  auto expected = Numbered("t", 101, 1600);
  expected.insert(expected.begin(), "t1");
  EXPECT_EQ(dir.Lines("Trace.txt"), expected);
  EXPECT_EQ(dir.Read("Trace.txt").substr(0, 8), "t1\r\nt101") << "lines end with CR LF";
  EXPECT_EQ(std::vector<std::string>(logs.lines().begin(), logs.lines().end()), expected);
  EXPECT_EQ(platform.writes[dir.File("Trace.txt")], 1);
}

TEST_F(LogsTest, MessageAfterAFullTraceSnapshotsTheSharedListIntoMessTxt) {
  // 1501 lines is the fullest the list gets, the first plus 1500. The message then cuts the shared
  // list to the first line and the 499 latest before adding itself, which gives 501 lines.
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
  // The cut made for the message is permanent: the next trace line joins the 501 remaining lines
  // instead of bringing the older ones back.
  mess.push_back("after");
  EXPECT_EQ(dir.Lines("Trace.txt"), mess);
  mess.pop_back();
  EXPECT_EQ(dir.Lines("Mess.txt"), mess) << "Mess.txt changes only with a message";
}

// One flush writes two different states of the same list: Trace.txt ends at "c", the last trace
// line, and Mess.txt at "m2", the last message.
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
  // The prefix counts bytes: Prêtre takes 6 in Windows-1252 but would take 7 in UTF-8. An empty
  // message gives an empty tooltip, not a "0 " prefix.
  for (const auto& c : cases) {
    logs.LogMessage(c.message);
    EXPECT_EQ(logs.tooltip_text(), c.tooltip);
    EXPECT_EQ(logs.lines().back(), c.message) << "the line has no length prefix";
  }
  logs.Flush();
  EXPECT_EQ(dir.Lines("Mess.txt").back(), "") << "an empty message still adds its line";
  // A number is shown without a length prefix, and taking the tooltip empties it, so it is
  // delivered once.
  logs.SetTooltipNumber(-42);
  EXPECT_EQ(logs.TakeTooltip(), "-42");
  EXPECT_EQ(logs.tooltip_text(), "");
}

TEST_F(LogsTest, JournalLinesAreDatedAndKeepTheFileFirstLine) {
  platform.SetNow(39252.0 + (22 * 3600 + 22 * 60 + 17) / 86400.0);
  logs.Trace2("Combat Sanglier");
  // 0.3 seconds before midnight rounds up to 00:00:00, and the date has to move to the 20th with
  // it.
  platform.SetNow(39252.0 + (86400 - 0.3) / 86400.0);  // rounds into the next day
  logs.Trace2("Rez");
  logs.Flush();
  EXPECT_EQ(dir.Lines("Trace2.txt"),
            (std::vector<std::string>{"19/06/2007 22:22:17 Combat Sanglier", "20/06/2007 00:00:00 Rez"}));

  // The journal has the same limit as the trace. 1602 lines were added, so "Rez" and j0 to j99 are
  // dropped, leaving the first line and j100 to j1599.
  for (int i = 0; i < 1600; ++i) logs.Trace2(Cat("j", i));
  logs.Flush();
  const auto journal = dir.Lines("Trace2.txt");
  ASSERT_EQ(journal.size(), 1501u);
  EXPECT_EQ(journal.front(), "19/06/2007 22:22:17 Combat Sanglier");
  EXPECT_EQ(journal.back(), "20/06/2007 00:00:00 j1599");
}

TEST_F(LogsTest, FilesAreWrittenBeforeAMessageBoxIsShown) {
  logs.Trace("before the box");
  // No Flush is called here: showing the error has to write the pending lines itself, before the
  // box.
  logs.ShowError("Erreur");
  ASSERT_EQ(platform.trace_at_box.size(), 1u);
  EXPECT_EQ(platform.trace_at_box[0], "before the box\r\n");
  EXPECT_EQ(platform.message_boxes, (std::vector<std::string>{"Erreur"}));
}

TEST_F(LogsTest, WriteThroughWritesEveryLine) {
  logs.set_write_through(true);
  for (int i = 0; i < 5; ++i) logs.Trace("x");
  // Five lines give five writes. With write-through off, the next five share the first Flush, and
  // the second Flush finds nothing new, hence 6 in total.
  EXPECT_EQ(platform.writes[dir.File("Trace.txt")], 5);
  logs.set_write_through(false);
  for (int i = 0; i < 5; ++i) logs.Trace("y");
  logs.Flush();
  logs.Flush();
  EXPECT_EQ(platform.writes[dir.File("Trace.txt")], 6) << "one write per flush, none when nothing changed";
}

TEST_F(LogsTest, ReportTracesEveryTimeJournalsOnceAndShowsItsBox) {
  // The second argument asks for a message box. The repeated text is traced again but not
  // journaled again, and the box comes from the first call alone.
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
  // Each text is different, so journaling a text once does not help here; a separate limit on
  // journaled reports keeps 3000 of them from filling the journal.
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
  // Trace.txt and Trace2.txt both fail in this flush, and their names are gathered into a single
  // box. Mess.txt is not involved, since no message was logged.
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

  // The lines were kept in memory through every failed flush, so once the directory exists the
  // next flush writes them from "first" on.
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
  // The successful write above re-armed the report for this file, so a new failure raises the
  // count from 1 to 2.
  logs.Trace("x");
  logs.Flush();
  EXPECT_EQ(platform.message_boxes.size(), 2u);
}

TEST_F(LogsTest, OneFileFailingLeavesTheOthersWritten) {
  platform.unwritable.insert(dir.File("Mess.txt"));
  logs.LogMessage("m");
  // "t" comes after the message, so it belongs to Trace.txt but must not show up in Mess.txt when
  // the delayed snapshot is written.
  logs.Trace("t");
  logs.Flush();
  EXPECT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].find("Mess.txt"), std::string::npos);
  EXPECT_EQ(dir.Lines("Trace.txt").front(), "m");
  platform.unwritable.clear();
  // Nothing was logged since the failure; the failed file alone is reason enough for this flush to
  // write.
  logs.Flush();
  EXPECT_EQ(dir.Lines("Mess.txt"), (std::vector<std::string>{"m"})) << "the snapshot waited for the retry";
}

// Uses no fixture, because LogsTest would already have loaded the journal and released the
// reports.
TEST(LogsStartup, ReportsWaitForTheJournalAndJoinItsOldLines) {
  TempDir dir;
  ManualPlatform platform;
  Logs logs(platform);
  logs.SetDirectory(dir.path());
  dir.Write("Trace2.txt", "old 1\r\nold 2\r\n");
  logs.Report("early", true);
  // Writing now would replace the old journal with a list that lacks its lines, so the flush must
  // leave Trace2.txt alone and the report must wait.
  logs.Flush();
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_EQ(dir.Read("Trace2.txt"), "old 1\r\nold 2\r\n");
  logs.LoadJournal();
  // Added before the release, so the held report lands after it: old 1, old 2, separator, early.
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
