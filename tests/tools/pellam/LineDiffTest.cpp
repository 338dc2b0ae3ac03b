// The whole difference of two outputs, as diff -u shows it.
#include <gtest/gtest.h>

#include <string>

#include "pellam/LineDiff.h"

namespace pellam::cli {
namespace {

// Lines "1" to "n", each ended by a line end, with some replaced.
std::string Numbered(int n, int changed_a = 0, int changed_b = 0) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += (i == changed_a || i == changed_b ? "x" : std::to_string(i)) + "\n";
  return out;
}

TEST(LineDiff, EqualTextsHaveNoDifference) { EXPECT_EQ(UnifiedDiff(Numbered(5), Numbered(5), "a", "b"), ""); }

TEST(LineDiff, ShowsEveryChangeWithThreeLinesAround) {
  // Two changes far apart: two hunks, the second one not lost behind the first.
  EXPECT_EQ(UnifiedDiff(Numbered(20), Numbered(20, 2, 18), "expected", "actual"),
            "--- expected\n+++ actual\n"
            "@@ -1,5 +1,5 @@\n 1\n-2\n+x\n 3\n 4\n 5\n"
            "@@ -15,6 +15,6 @@\n 15\n 16\n 17\n-18\n+x\n 19\n 20\n");
  // Changes close together share one hunk.
  EXPECT_EQ(UnifiedDiff(Numbered(12), Numbered(12, 4, 8), "e", "a"),
            "--- e\n+++ a\n@@ -1,11 +1,11 @@\n 1\n 2\n 3\n-4\n+x\n 5\n 6\n 7\n-8\n+x\n 9\n 10\n 11\n");
}

TEST(LineDiff, LinesAddedOrRemovedAtEitherEnd) {
  EXPECT_EQ(UnifiedDiff("a\nb\n", "a\nb\nc\nd\n", "e", "a"), "--- e\n+++ a\n@@ -1,2 +1,4 @@\n a\n b\n+c\n+d\n");
  EXPECT_EQ(UnifiedDiff("a\nb\n", "b\n", "e", "a"), "--- e\n+++ a\n@@ -1,2 +1 @@\n-a\n b\n");
  EXPECT_EQ(UnifiedDiff("", "a\n", "e", "a"), "--- e\n+++ a\n@@ -0,0 +1 @@\n+a\n");
  // The same lines with another line end still differ, and say so.
  EXPECT_EQ(UnifiedDiff("a\n", "a", "e", "a"), "--- e\n+++ a\n(the texts differ only in their line ends)\n");
}

TEST(LineDiff, LinesEndWithLfCrLfOrCrAlike) {
  // A file saved on Windows (CR LF) or by an old Mac editor (CR) holds the
  // same lines as one written on Linux; a real change shows as itself only.
  EXPECT_TRUE(SameLines("a\r\nb\r\n", "a\nb\n"));
  EXPECT_TRUE(SameLines("a\rb\r", "a\nb"));
  EXPECT_FALSE(SameLines("a\r\nb\r\n", "a\nc\n"));
  EXPECT_FALSE(SameLines("a\r\n\r\n", "a\n"));  // an empty line is a line
  EXPECT_EQ(UnifiedDiff("1\r\n2\r\n3\r\n", "1\n2\nx\n", "e", "a"), "--- e\n+++ a\n@@ -1,3 +1,3 @@\n 1\n 2\n-3\n+x\n");
}

}  // namespace
}  // namespace pellam::cli
