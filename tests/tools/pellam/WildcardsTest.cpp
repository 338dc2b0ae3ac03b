// File arguments' wildcards as Windows reads them: what they match, and the
// order of what they match.
#include <gtest/gtest.h>

#include "pellam/Wildcards.h"

namespace pellam::cli {
namespace {

TEST(WildcardMatches, StarsQuestionMarksAndAFinalDotStarThatMayStandForNothing) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool matches;
  };
  const Case cases[] = {
      {L"*.SESSION", L"HUNTER.SESSION", true},
      {L"*.SESSION", L"HUNTER.SESSION.BAK", false},
      {L"*.SESION", L"HUNTER.SESSION", false},
      {L"PATHFILE?.TXT", L"PATHFILE1.TXT", true},
      {L"PATHFILE?.TXT", L"PATHFILE12.TXT", false},
      {L"A*B*C", L"AXXBYYC", true},
      {L"A*B*C", L"AXXBYY", false},
      // "*.*" is every file, as on Windows; a final ".*" may match nothing.
      {L"*.*", L"README", true},
      {L"*.*", L"NOTES.TXT", true},
      {L"*.*", L".HIDDEN", true},
      {L"NOTES.*", L"NOTES", true},
      {L"NOTES.*", L"NOTES.OLD.TXT", true},
      {L"NOTES.*", L"NOTESX", false},
      {L"N*S.*", L"NOTES", true},
      {L"*.TXT*", L"README", false},
      {L"*.", L"README", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(SortedNames, ByTheFoldedNameThenByTheBytes) {
  const std::vector<std::string> sorted = SortedNames({{L"B.SESSION", "ex\\B.session"},
                                                       {L"A.SESSION", "ex\\a.session"},
                                                       {L"\u00C9T\u00C9.SESSION", "ex\\\xC3\xA9t\xC3\xA9.session"},
                                                       {L"A.SESSION", "ex\\A.session"},
                                                       {L"C.SESSION", "ex\\c.session"}});
  EXPECT_EQ(sorted, (std::vector<std::string>{"ex\\A.session", "ex\\a.session", "ex\\B.session", "ex\\c.session",
                                              "ex\\\xC3\xA9t\xC3\xA9.session"}));
}

}  // namespace
}  // namespace pellam::cli
