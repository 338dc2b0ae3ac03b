#include <gtest/gtest.h>

#include <string>

#include "support/FieldSplitter.h"
#include "support/Messenger.h"

namespace pellam {
namespace {

TEST(GetField, FieldsAreCutAtEverySeparatorWithoutQuoting) {
  struct Case {
    std::string line;
    int index;
    std::string field;
  };
  const Case cases[] = {
      {"12;;7", 1, "12"},  {"12;;7", 2, ""},  {"12;;7", 3, "7"}, {"12;;7", 4, ""}, {"abc", 1, "abc"},
      {"abc", 2, ""},      {"abc", 0, ""},    {"abc", -1, ""},   {";5", 1, ""},    {";5", 2, "5"},
      {" 5 ;6", 1, " 5 "}, {" 5 ;6", 2, "6"}, {"a;b;", 3, ""},   {"", 1, ""},      {"\"a;b\";c", 2, "b\""},
  };
  TMessenger messenger;
  for (const auto& c : cases) {
    EXPECT_EQ(GetField(c.line, c.index, ';', messenger), c.field) << c.line << " #" << c.index;
  }
  EXPECT_EQ(GetField("a,b;c", 2, ',', messenger), "b;c");
}

}  // namespace
}  // namespace pellam
