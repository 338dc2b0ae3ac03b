#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/Cp1252.h"
#include "support/IniManager.h"

namespace pellam {
namespace {

TIniManager FromText(const std::string& text) { return TIniManager(SplitLines(text)); }

struct Lookup {
  std::string section;
  std::string key;
  std::string value;
};

void ExpectLookups(const std::string& file, const std::vector<Lookup>& lookups) {
  const TIniManager ini = FromText(file);
  for (const auto& l : lookups) {
    EXPECT_EQ(ini.GetString(l.section, l.key), l.value) << "[" << l.section << "] " << l.key << " in:\n" << file;
  }
}

TEST(IniManager, NamesIgnoreCaseAndBlanksValuesKeepCase) {
  ExpectLookups("[Path]\r\n  TraceRep  =   C:\\Bot\\Logs\\ \r\n", {{"Path", "TraceRep", "C:\\Bot\\Logs\\"},
                                                                   {" PATH ", "tracerep", "C:\\Bot\\Logs\\"},
                                                                   {"path", " TRACEREP\t", "C:\\Bot\\Logs\\"}});
  ExpectLookups("[ path ]\nKey=Value\n", {{"Path", "key", "Value"}});
  ExpectLookups("[PATH]\rKey=Value\r", {{"path", "KEY", "Value"}});
  // Only A to Z are lower-cased.
  const std::string ete(std::string("[ÉTÉ]\nk=v\n"_w));
  ExpectLookups(ete, {{std::string("ÉTÉ"_w), "k", "v"}, {std::string("éTé"_w), "k", ""}});
  // Control characters count as blanks when trimming.
  ExpectLookups("[s]\n\tk\x01=\x1fv\x02\n", {{"s", "k", "v"}});
}

TEST(IniManager, LineRulesCommentsHeadersAndSplitting) {
  ExpectLookups("orphan=1\n"  // before any header: lost
                "[s]\n"
                "'k=commented\n"  // apostrophe comment
                ";k=semicolon\n"  // not a comment: a key named ";k"
                "a=b=c\n"         // only the first "=" splits
                "empty=\n"
                "noequals\n"  // empty name, whole line as value
                "\n"
                "k=1\n",
                {{"s", "k", "1"},
                 {"s", ";k", "semicolon"},
                 {"s", "a", "b=c"},
                 {"s", "empty", ""},
                 {"s", "", "noequals"},
                 {"s", "orphan", "-"},
                 {"", "orphan", ""}});
}

TEST(IniManager, DuplicatesAndSectionsEndingAtABracket) {
  // The last section of a name decides, even without the key.
  ExpectLookups("[Graph]\nBaseColorNumber=86\n[Graph]\nOther=1\n",
                {{"Graph", "BaseColorNumber", "-"}, {"Graph", "Other", "1"}});
  ExpectLookups("[Graph]\nBaseColorNumber=86\n[Path]\n[Graph]\nBaseColorNumber=10\n",
                {{"Graph", "BaseColorNumber", "10"}});
  // The first of two keys of one name.
  ExpectLookups("[s]\nk=first\nk=second\n", {{"s", "k", "first"}});
  // A line holding "[" anywhere starts a section, even when meant as a key.
  ExpectLookups("[s]\nnote=see [x] here\nk=1\n", {{"s", "note", "-"}, {"x", "k", "1"}, {"s", "k", "-"}});
  // "]" missing or before "[": a section with an empty name.
  ExpectLookups("[open\nk=1\n", {{"", "k", "1"}, {"open", "k", ""}});
  ExpectLookups("]x[y]\nk=2\n", {{"", "k", "2"}});
  ExpectLookups("", {{"s", "k", ""}});
}

// Where a value was read from, for reports that name the line: the key of
// the last section of that name, and that section's header.
TEST(IniManager, TheKeyReadAndItsLine) {
  const TIniManager ini = FromText("' comment\n[Path]\nTraceRep=a/\n\n[Graph]\nBaseColorNumber=86\n[path]\nk=1\n");
  ASSERT_NE(ini.LastSection("PATH"), nullptr);
  EXPECT_EQ(ini.LastSection("PATH")->line, 7u);
  EXPECT_EQ(ini.FindKey("Path", "TraceRep"), nullptr);  // the second [path] decides, and lacks it
  ASSERT_NE(ini.FindKey("path", "K"), nullptr);
  EXPECT_EQ(ini.FindKey("path", "K")->line, 8u);
  ASSERT_NE(ini.FindKey(" graph ", "basecolornumber"), nullptr);
  EXPECT_EQ(ini.FindKey(" graph ", "basecolornumber")->line, 6u);
  EXPECT_EQ(ini.FindKey("Graph", "BaseColorNumber")->value, "86");
  EXPECT_EQ(ini.LastSection("Other"), nullptr);
  EXPECT_EQ(ini.FindKey("Other", "k"), nullptr);
}

TEST(IniManager, IntegerLookup) {
  const TIniManager ini = FromText(
      "[Graph]\nBaseColorNumber=86\nNeg=-12\nPlus=+7\nEmpty=\nWords=eighty\nBlank=8 6\nHuge=2147483648\nMin=-2147483648\n");
  TMessenger messenger;
  struct Case {
    std::string section;
    std::string key;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"Graph", "BaseColorNumber", 86},
      {"graph", "NEG", -12},
      {"Graph", "Plus", 7},
      {"Graph", "Min", -2147483647 - 1},
      {"Graph", "Missing", 0},           // a missing key reads 0
      {"Graph", "Empty", std::nullopt},  // not an integer: the caller reports it
      {"Graph", "Words", std::nullopt},
      {"Graph", "Blank", std::nullopt},
      {"Graph", "Huge", std::nullopt},
      {"NoSuchSection", "BaseColorNumber", std::nullopt},  // "" is not an integer
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.GetInt(c.section, c.key, messenger), c.value) << c.section << " " << c.key;
  }
  EXPECT_TRUE(ini.HasSection(" GRAPH "));
  EXPECT_FALSE(ini.HasSection("Path"));
}

}  // namespace
}  // namespace pellam
