// Texts between people's UTF-8 and the library's Windows-1252 bytes.
#include <gtest/gtest.h>

#include "pellam/Cp1252Text.h"

namespace pellam::cli {
namespace {

TEST(Cp1252Text, ScriptTextBecomesWindows1252AndBack) {
  struct Case {
    std::string utf8;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"Prêtre", std::string("Pr\xEAtre")},
      {"\xE2\x82\xAC 5", std::string("\x80 5")},  // the euro sign sits at 0x80
      {"\xC5\x93uvre", std::string("\x9Cuvre")},  // oe ligature at 0x9C
      {"\xC2\x81", std::string("\x81")},          // an undefined byte travels as its code point
      {"\xE4\xB8\xAD", std::nullopt},             // not in the page
      {"abc\xC3", std::nullopt},                  // cut in the middle of a character
      {"\xC3\x28", std::nullopt},                 // not a continuation byte
      {"\xFF", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    if (c.bytes) {
      EXPECT_EQ(Cp1252ToUtf8Text(*c.bytes), c.utf8);
    }
  }
}

TEST(Cp1252Text, FindsWhereATextStopsBeingUtf8) {
  EXPECT_EQ(FirstInvalidUtf8("Prêtre"), std::nullopt);
  EXPECT_EQ(FirstInvalidUtf8(""), std::nullopt);
  // The same word saved as Latin-1: ê is the lone byte EA.
  EXPECT_EQ(FirstInvalidUtf8("Pr\xEAtre"), 2u);
  EXPECT_EQ(FirstInvalidUtf8("ok \xC3"), 3u);  // cut short at the end
}

TEST(Cp1252Text, OnlyTheShortestFormOfACharacterIsUtf8) {
  // Overlong forms of '/', '.' and NUL would pass a check on the text and
  // be those characters once converted ("../" out of "\xC0\xAE\xC0\xAE/").
  const std::pair<std::string, std::size_t> not_utf8[] = {
      {"a\xC0\xAF", 1},             // '/' in two bytes
      {"ab\xE0\x80\xAF", 2},        // '/' in three
      {"\xF0\x80\x80\xAF", 0},      // and in four
      {"\xC0\xAE\xC0\xAE/", 0},     // ".." in two bytes each
      {"x\xC0\x80", 1},             // NUL in two bytes
      {"\xED\xA0\x80", 0},          // a surrogate
      {"\xF4\x90\x80\x80", 0},      // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", 0},  // a five-byte form
  };
  for (const auto& [text, at] : not_utf8) {
    EXPECT_EQ(FirstInvalidUtf8(text), at) << text;
    EXPECT_EQ(Utf8ToCp1252(text), std::nullopt) << text;
    EXPECT_EQ(LooksLikeUtf8({"caf\xC3\xA9", text}), std::nullopt) << text;
  }
  EXPECT_EQ(Utf8ToCp1252("\xC2\xAE/"), std::string("\xAE/"));  // the shortest form of (R) is
}

}  // namespace
}  // namespace pellam::cli
