// Reading returned orders back: framing and the commands of the order language.
#include <gtest/gtest.h>

#include "orders/OrderDecoder.h"
#include "support/Cp1252.h"

namespace pellam::orders {
namespace {

TEST(OrderDecoder, DescribesEveryCommandShape) {
  struct Case {
    std::string order;
    std::string description;
  };
  const Case cases[] = {
      {"", "(nothing)"},
      {"C00(", "tap ("},
      {"C05 ", "tap SPACE +05"},
      {"C00\"", "tap \""},
      {"C00{TAB}", "tap TAB"},
      {"S02L056-072|C03{ESC}", "left click 56-72 +02, tap ESC +03"},
      {"C00{Q up}|C00{D up}|C00{Z up}|C00{Q down}|C07{Q up}", "release Q, release D, release Z, hold Q, release Q +07"},
      {std::string("C00{") + std::string("é"_w) + " down}|C01{" + std::string("é"_w) + " up}",
       "hold \xC3\xA9, release \xC3\xA9 +01"},
      {"C40;|S41S", "tap ; +40, mouse S +41"},
      {"S01R812-400|P0460", "right click 812-400 +01, pause 460"},
      {"C01=|S05L512-384", "tap = +01, left click 512-384 +05"},
      // Empty commands where a producer joined an empty decision.
      {"C00{Q up}|C00{D up}|C00{Z up}|", "release Q, release D, release Z, (empty)"},
      {"C00{S down}|C20{S up}||", "hold S, release S +20, (empty), (empty)"},
      // What the language has no reading for is shown as written.
      {"X12", "unknown \"X12\""},
      {"C0", "unknown \"C0\""},
      {"P12", "unknown \"P12\""},
      {"S00Lfoo", "unknown \"S00Lfoo\""},
  };
  for (const auto& c : cases) {
    DecodedOrder d;
    d.framing_ok = true;
    d.body = c.order;
    d.commands = DecodeCommands(c.order);
    EXPECT_EQ(Describe(d), c.description) << c.order;
  }
}

TEST(OrderDecoder, ChecksTheFraming) {
  struct Case {
    std::string framed;
    bool ok;
    std::string body;
  };
  const Case cases[] = {
      {"06abcdef", true, ""},
      {"14C00{TAB}abcdef", true, "C00{TAB}"},
      {"13C00{TAB}abcdef", false, "C00{TAB}"},                                 // wrong length
      {"14C00{TAB}abcdex", false, "14C00{TAB}abcdex"},                         // no trailer
      {"99" + std::string(200, 'P') + "abcdef", true, std::string(200, 'P')},  // capped, never cut
      {"98" + std::string(200, 'P') + "abcdef", false, std::string(200, 'P')},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    const DecodedOrder d = DecodeFramed(c.framed);
    EXPECT_EQ(d.framing_ok, c.ok) << c.framed;
    EXPECT_EQ(d.body, c.body) << c.framed;
  }
  EXPECT_EQ(Describe(DecodeFramed("13C00{TAB}abcdef")), "[bad framing] tap TAB");
}

TEST(OrderDecoder, CommandsAsJson) {
  EXPECT_EQ(CommandsJson(DecodeCommands("C05t|S01R812-400|P0460||C00{Z down}|S41S|?")),
            "[{\"cmd\":\"tap\",\"key\":\"t\",\"delay\":5},"
            "{\"cmd\":\"click\",\"button\":\"right\",\"x\":812,\"y\":400,\"delay\":1},"
            "{\"cmd\":\"pause\",\"length\":460},{\"cmd\":\"empty\"},"
            "{\"cmd\":\"hold\",\"key\":\"Z\",\"delay\":0},"
            "{\"cmd\":\"mouse\",\"action\":\"S\",\"delay\":41},"
            "{\"cmd\":\"unknown\",\"text\":\"?\"}]");
  // Keys travel as Windows-1252 and are shown in UTF-8; a quote key is escaped.
  EXPECT_EQ(CommandsJson(DecodeCommands(std::string("C00") + std::string("ù"_w) + "|C00\"")),
            "[{\"cmd\":\"tap\",\"key\":\"\xC3\xB9\",\"delay\":0},{\"cmd\":\"tap\",\"key\":\"\\\"\",\"delay\":0}]");
}

}  // namespace
}  // namespace pellam::orders
