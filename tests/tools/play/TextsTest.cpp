// Texts between the UTF-8 script and the library's Windows-1252 bytes.
#include <gtest/gtest.h>

#include <sstream>

#include "orders/OrderDecoder.h"
#include "play/Output.h"
#include "play/Texts.h"

namespace pellam::play {
namespace {

// Checks text conversion and the printed forms of output events. Script escapes become bytes of
// the Windows-1252 page, and library bytes come out again as UTF-8 inside JSON. The output tests
// write into a string stream and compare it whole, so field order, escaping and line ends all
// count.
TEST(Texts, ByteEscapesNameBytesOfThePage) {
  EXPECT_EQ(Utf8ToCp1252(ExpandByteEscapes("Mot de pouvoir\\xC2\\xA0: Robustesse")),
            std::string("Mot de pouvoir\xC2\xA0: Robustesse"));
  EXPECT_EQ(ExpandByteEscapes("\\x4a\\x4B"), "JK");
  // Anything that is not two hex digits stays as written.
  EXPECT_EQ(ExpandByteEscapes("\\xG1 \\x4 \\"), "\\xG1 \\x4 \\");
}

TEST(Texts, JsonStringsEscapeWhatJsonForbids) {
  std::ostringstream text;
  auto out = MakeJsonOutput(text, false);
  out->Say(0, 0, "a\"b\\c\nd\x01");
  out->Say(0, 0, "\xC3\xA9");  // UTF-8 passes through
  EXPECT_EQ(text.str(), "{\"event\":\"say\",\"t_ms\":0,\"text\":\"a\\\"b\\\\c\\nd\\u0001\"}\n"
                        "{\"event\":\"say\",\"t_ms\":0,\"text\":\"\xC3\xA9\"}\n");
}

TEST(Output, JsonIsOneObjectPerLine) {
  std::ostringstream text;
  auto out = MakeJsonOutput(text, false);
  out->Order(1200, 7, orders::DecodeFramed("14C00{TAB}abcdef"));
  out->Tooltip(1200, 7, "14 Recherche Loot            ", false);
  out->Tooltip(1200, 7, "            ", false);  // nothing pending: only shown when asked for
  out->MessageBox(2400, "Erreur : zone non charg\xE9"
                        "e");
  EXPECT_EQ(text.str(),
            "{\"event\":\"ordre\",\"t_ms\":1200,\"line\":7,\"framed\":\"14C00{TAB}abcdef\",\"order\":\"C00{TAB}\","
            "\"framing_ok\":true,\"commands\":[{\"cmd\":\"tap\",\"key\":\"TAB\",\"delay\":0}],\"text\":\"tap TAB\"}\n"
            "{\"event\":\"tooltip\",\"t_ms\":1200,\"line\":7,\"text\":\"14 Recherche Loot            \","
            "\"message\":\"Recherche Loot\"}\n"
            "{\"event\":\"message_box\",\"t_ms\":2400,\"text\":\"Erreur : zone non charg\xC3\xA9"
            "e\"}\n");
}

TEST(Output, TimesReadAsHoursMinutesSeconds) {
  EXPECT_EQ(FormatTime(0), "0:00:00.000");
  // 61234 is 60000 + 1000 + 234: one minute, one second and 234 milliseconds.
  EXPECT_EQ(FormatTime(61234), "0:01:01.234");
  EXPECT_EQ(FormatTime(3600000), "1:00:00.000");
}

}  // namespace
}  // namespace pellam::play
