// The one finding format of the checkers: a line for people, JSON for programs.
#include <gtest/gtest.h>

#include <sstream>

#include "findings/Finding.h"

namespace pellam::findings {
namespace {

// Checks the list of findings the checkers share, in three steps: written as a text line, turned
// into JSON with counts, and sorted for reading. An empty file or fix, or a line of 0, stands for
// a missing part, and the text and JSON forms treat it accordingly.
TEST(Finding, TextLineLeavesOutWhatIsMissing) {
  struct Case {
    Finding finding;
    std::string text;
  };
  const Case cases[] = {
      {{Severity::kError, "PathFile1.txt", 37, "partial-load", "line 37 is not a number", "correct it"},
       "PathFile1.txt:37: error: line 37 is not a number (correct it)"},
      {{Severity::kWarning, "PathFile1.txt", 0, "dead-end", "dead end at (1, 2)", ""},
       "PathFile1.txt: warning: dead end at (1, 2)"},
      {{Severity::kInfo, "", 0, "pieces", "one piece", "nothing to do"}, "info: one piece (nothing to do)"},
      // The line needs a file to belong to.
      {{Severity::kInfo, "", 5, "x", "m", ""}, "info: m"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.finding), c.text);
}

TEST(Finding, JsonHoldsTheListAndTheCounts) {
  const std::vector<Finding> list = {
      {Severity::kError, "a.txt", 5, "hidden-edges", "m1", "f1"},
      {Severity::kInfo, "a.txt", 0, "pieces", "m2", ""},
      {Severity::kInfo, "b.txt", 0, "pieces", "é", ""},
  };
  const nlohmann::ordered_json j = ToJson(list);
  EXPECT_EQ(j["errors"], 1);
  EXPECT_EQ(j["warnings"], 0);
  EXPECT_EQ(j["infos"], 2);
  ASSERT_EQ(j["findings"].size(), 3u);
  EXPECT_EQ(j["findings"][0], (nlohmann::ordered_json{{"severity", "error"},
                                                      {"file", "a.txt"},
                                                      {"line", 5},
                                                      {"code", "hidden-edges"},
                                                      {"message", "m1"},
                                                      {"fix", "f1"}}));
  EXPECT_FALSE(j["findings"][1].contains("line"));  // a line only when there is one

  // One object on one line; a text that is not UTF-8 is shown, not refused.
  std::ostringstream out;
  Print(out, {{Severity::kInfo, "c\xE9.txt", 0, "pieces", "m", ""}}, true);
  EXPECT_EQ(out.str().find('\n'), out.str().size() - 1);
  EXPECT_NE(out.str().find("\"infos\":1"), std::string::npos) << out.str();
}

TEST(Finding, ReadingOrderIsErrorsFirstThenByLine) {
  std::vector<Finding> list = {
      {Severity::kInfo, "f", 0, "i", "", ""},      {Severity::kWarning, "f", 9, "w9", "", ""},
      {Severity::kError, "f", 0, "e0", "", ""},    {Severity::kWarning, "f", 3, "w3", "", ""},
      {Severity::kError, "f", 12, "e12a", "", ""}, {Severity::kError, "f", 12, "e12b", "", ""},
  };
  SortForReading(list);
  std::vector<std::string> codes;
  for (const Finding& f : list) codes.push_back(f.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"e0", "e12a", "e12b", "w3", "w9", "i"}));
  EXPECT_TRUE(HasErrors(list));
  EXPECT_FALSE(HasErrors({list.back()}));
}

}  // namespace
}  // namespace pellam::findings
