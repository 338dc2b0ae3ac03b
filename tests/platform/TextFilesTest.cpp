/*
 * Raw bytes are split into lines and joined back, then files are written, read, moved and removed
 * through StdPlatform in a temporary folder, and two clocks are checked. StdPlatform's clock is
 * only held near the wall clock and never backwards, while ManualPlatform's is set by the test, so
 * its stamps are compared as exact text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestEngine.h"
#include "platform/ManualPlatform.h"
#include "platform/Platform.h"
#include "platform/StdPlatform.h"

namespace pellam {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, AnyBreakEndsALineAndAFinalBreakStartsNoFurtherLine) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\n", {"a"}},
      {"a\r", {"a"}},
      {"\r\n", {""}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two breaks
      {"a\r\r\nb", {"a", "", "b"}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
  EXPECT_EQ(JoinCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
  // Empty lines survive the round trip, even the last one: JoinCrLf ends every line, so "y" and
  // the empty line after it become "y\r\n\r\n", and only the last break starts no further line.
  EXPECT_EQ(SplitLines(JoinCrLf({"x", "", "y", ""})), (Lines{"x", "", "y", ""}));
}

TEST(PlatformFiles, ReadWriteExistAndTheReasonOfAFailure) {
  testing::TempDir dir;
  StdPlatform platform;
  const std::string path = dir.File("f.txt");
  EXPECT_FALSE(platform.FileExists(path));
  const auto missing = ReadLines(platform, path);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(missing.error().empty());
  // A missing file is an ordinary failure: not_a_file() stays false, so a caller can tell it from
  // a path that holds something other than a regular file.
  EXPECT_FALSE(missing.not_a_file());
  EXPECT_TRUE(platform.WriteFile(path, "a\r\nb\r\n"));
  EXPECT_TRUE(platform.FileExists(path));
  const auto read = ReadLines(platform, path);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (Lines{"a", "b"}));
  EXPECT_TRUE(read.error().empty());
  EXPECT_FALSE(platform.FileExists(dir.path())) << "a directory is not a file";
  const FileResult<> failed = platform.WriteFile(dir.File("no/such/dir.txt"), "x");
  EXPECT_FALSE(failed);
  EXPECT_FALSE(failed.error().empty());
  EXPECT_TRUE(platform.MoveFileOver(path, dir.File("g.txt")));
  EXPECT_FALSE(platform.FileExists(path));
  EXPECT_TRUE(platform.RemoveFile(dir.File("g.txt")));
  EXPECT_FALSE(platform.FileExists(dir.File("g.txt")));
  EXPECT_FALSE(platform.RemoveFile(dir.File("g.txt"))) << "nothing left to remove";
  EXPECT_FALSE(platform.MoveFileOver(path, dir.File("h.txt")));
}

TEST(PlatformClock, NowNeverGoesBackAndIsNearTheWallClock) {
  StdPlatform platform;
  double last = platform.Now();
  EXPECT_NEAR(last, LocalWallClockDays(), 1.0 / 86400.0);  // within a second
  for (int i = 0; i < 10000; ++i) {
    const double now = platform.Now();
    ASSERT_GE(now, last);
    last = now;
  }
}

TEST(ManualPlatform, JournalStampIsTheDayAndTimeOfTheManualClock) {
  struct Case {
    double days;
    std::string stamp;
  };
  // Day 0 is 30/12/1899, so 2.0 is 1 January 1900 and 60.0, 58 days later, is 28 February.
  const Case cases[] = {
      {39252.0 + (22 * 3600 + 22 * 60 + 17) / 86400.0, "19/06/2007 22:22:17"},
      {ManualPlatform::kDefaultStart, "22/12/2026 10:00:00"},
      {2.0, "01/01/1900 00:00:00"},
      {36585.0 + (86400 - 0.4) / 86400.0, "01/03/2000 00:00:00"},  // rounds into the next day, over a leap day
      {60.0, "28/02/1900 00:00:00"},
  };
  for (const auto& c : cases) {
    ManualPlatform platform(c.days);
    EXPECT_EQ(platform.JournalStamp(), c.stamp) << c.days;
  }
  // The stamp rounds to a whole second instead of cutting the fraction: 1.5 s past 10:00:00 reads
  // 10:00:02.
  ManualPlatform platform;
  platform.AdvanceMs(1500);
  EXPECT_EQ(platform.JournalStamp(), "22/12/2026 10:00:02");
}

}  // namespace
}  // namespace pellam
