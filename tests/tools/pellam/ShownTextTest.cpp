// Text from outside shown on a terminal: nothing in it can steer the
// terminal or split a line; everything else is shown as it is.
#include <gtest/gtest.h>

#include <sstream>

#include "pellam/ShownText.h"

namespace pellam::cli {
namespace {

TEST(ShownText, ControlBytesAndBytesThatAreNotUtf8BecomeEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, été, \xE2\x82\xAC", "plain text, été, \xE2\x82\xAC"},  // UTF-8 stays
      {"a\tb", "a\tb"},                                                    // the tab stays
      {"\x1b[2J\x1b[1Afake: clean", "\\x1b[2J\\x1b[1Afake: clean"},        // erase, cursor up
      {"bell\a", "bell\\x07"},
      {"one\ntwo\rthree", "one\\x0atwo\\x0dthree"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"\xC2\x9B"
       "2J",
       "\\u009b2J"},                                   // the C1 CSI, as UTF-8
      {"caf\xE9.txt", "caf\\xe9.txt"},                 // Windows-1252 é
      {"\xC3", "\\xc3"},                               // cut short
      {"\xC0\x80", "\\xc0\\x80"},                      // overlong NUL
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},             // a surrogate
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},    // past U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},        // an emoji stays
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "\\ufffe\\uffff"},  // noncharacters, which XML forbids
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},                // U+FFFD stays
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(ShownText(bytes), shown) << shown;
}

TEST(ShownText, LinesKeepTheirBreaks) {
  EXPECT_EQ(ShownLines("a\x1b\nb\rc\n\n"), "a\\x1b\nb\\x0dc\n\n");
  EXPECT_EQ(ShownLines("no break\x07"), "no break\\x07");

  // Through a stream: a line is shown whole when it ends, even written in pieces
  // that split a character.
  std::ostringstream sink;
  {
    ShownLinesBuffer shown(sink.rdbuf());
    std::ostream out(&shown);
    out << "\xC3" << std::flush;
    out << "\xA9t\xC3\xA9 \x1b[31m"
        << "\n"
        << "tail\x07";
  }
  EXPECT_EQ(sink.str(), "\xC3\xA9t\xC3\xA9 \\x1b[31m\ntail\\x07");
}

}  // namespace
}  // namespace pellam::cli
