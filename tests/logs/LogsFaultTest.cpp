// The three logs under file-system faults made by the test platform: the n-th
// write failing, a write cut short, a full disk. Each failure is reported
// once; the windows Trace.txt and Mess.txt hold what the platform let through
// and are written whole at the next flush that can write them; the journal is
// never half old and half new.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/TestEngine.h"
#include "logs/Logs.h"
#include "platform/ManualPlatform.h"
#include "support/Text.h"

namespace pellam {
namespace {

using testing::TempDir;

// Remembers, for every write that failed, the bytes it was given and what
// the file it was meant for held right after.
class FaultWatchingPlatform : public ManualPlatform {
 public:
  struct Failure {
    std::string path;
    std::string given;
    std::string after;  // the file's bytes after the failure; "<missing>" when there is none
  };
  std::string watched;  // the file whose state counts (for the journal: Trace2.txt, not its .tmp)
  std::vector<Failure> failures;

  FileResult<> WriteFile(const std::string& path, std::string_view bytes) override {
    FileResult<> result = ManualPlatform::WriteFile(path, bytes);
    if (!result) {
      const auto now = StdPlatform::ReadFile(watched);
      failures.push_back({path, std::string(bytes), now ? *now : "<missing>"});
    }
    return result;
  }
};

struct Fault {
  const char* what;
  // Arms the fault for the n-th write of the next flush.
  std::function<void(ManualPlatform&, int)> arm;
  bool lasts;  // it stays until cleared
};

const Fault kFaults[] = {
    {"the n-th write fails", [](ManualPlatform& p, int n) { p.failing_write = n; }, false},
    {"the n-th write is cut short",
     [](ManualPlatform& p, int n) {
       p.failing_write = n;
       p.cut_short_at = 7;
     },
     false},
    {"the disk is full", [](ManualPlatform& p, int) { p.disk_full = true; }, true},
};

struct LogFile {
  const char* name;
  int write_in_flush;  // with all three changed, a flush writes Trace.txt, Mess.txt, then the journal
};

const LogFile kFiles[] = {{"Trace.txt", 1}, {"Mess.txt", 2}, {"Trace2.txt", 3}};

TEST(LogsUnderFaults, EachFailureIsReportedOnceAndWhatSurvivesIsWholeOrNewBytesOnly) {
  for (const Fault& fault : kFaults) {
    for (const LogFile& file : kFiles) {
      const std::string what = std::string(fault.what) + ", " + file.name;
      TempDir dir;
      dir.Write("Trace2.txt", "old 1\r\nold 2\r\n");
      FaultWatchingPlatform platform;
      platform.watched = dir.File(file.name);
      Logs logs(platform);
      logs.SetDirectory(dir.path());
      logs.LoadJournal();
      logs.ReleaseReports();
      for (int i = 0; i < 40; ++i) logs.Trace(Cat("t", i));
      logs.LogMessage("m1");
      logs.Trace2("Combat Sanglier");
      logs.Flush();
      const std::string before = dir.Read(file.name);

      for (int i = 0; i < 40; ++i) logs.Trace(Cat("u", i));
      logs.LogMessage("m2");
      logs.Trace2("Rez");
      fault.arm(platform, file.write_in_flush);
      logs.Flush();
      if (fault.lasts) {
        for (int i = 0; i < 3; ++i) {
          logs.Trace("while full");
          logs.Flush();
        }
      }

      ASSERT_EQ(platform.message_boxes.size(), 1u) << what << ": reported once";
      EXPECT_NE(platform.message_boxes[0].find(dir.File(file.name)), std::string::npos) << what;
      // What the failure left.
      bool seen = false;
      for (const auto& f : platform.failures) {
        if (f.path != dir.File(file.name) && f.path != dir.File(std::string(file.name) + ".tmp")) continue;
        seen = true;
        if (std::string(file.name) == "Trace2.txt") {
          EXPECT_EQ(f.after, before) << what << ": the journal is left as it was";
        } else if (fault.lasts) {
          EXPECT_EQ(f.after, f.given.substr(0, f.given.size() / 2)) << what << ": the new bytes that fitted";
        } else if (platform.cut_short_at) {
          EXPECT_EQ(f.after, f.given.substr(0, 7)) << what << ": the new bytes written before the cut";
        } else {
          EXPECT_EQ(f.after, before) << what << ": the file as it was";
        }
      }
      EXPECT_TRUE(seen) << what;

      // The next flush that can write writes each file whole.
      platform.disk_full = false;
      logs.LogMessage("m3");
      logs.Trace("last");
      logs.Flush();
      const std::vector<std::string_view> lines(logs.lines().begin(), logs.lines().end());
      EXPECT_EQ(dir.Read("Trace.txt"), JoinCrLf(lines)) << what;
      EXPECT_EQ(dir.Read("Mess.txt"), JoinCrLf(std::vector<std::string_view>(lines.begin(), lines.end() - 1))) << what;
      EXPECT_EQ(dir.Read("Trace2.txt"), logs.journal().text()) << what;
      const auto journal = dir.Lines("Trace2.txt");
      ASSERT_GE(journal.size(), 5u) << what;
      EXPECT_EQ(journal[0], "old 1") << what;
      EXPECT_EQ(journal[3], "22/12/2026 10:00:00 Rez") << what << ": nothing journaled was lost";
      EXPECT_EQ(platform.message_boxes.size(), 1u) << what;
    }
  }
}

}  // namespace
}  // namespace pellam
