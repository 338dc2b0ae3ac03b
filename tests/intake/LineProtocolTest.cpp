#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/StartedEngineTest.h"
#include "common/TestEngine.h"
#include "encoder/Encoder.h"
#include "host/Exports.h"
#include "intake/LineProtocol.h"
#include "support/Cp1252.h"

namespace pellam {
namespace {

using testing::TestEngine;

constexpr int32_t kRadix = 86;

// The digits of a line as the add-on writes them: id, type, size, payload and
// the two checksum digits.
std::vector<int32_t> LineDigits(int32_t id, int32_t type, const std::vector<int32_t>& payload) {
  return encoder::LineDigits(kRadix, id, type, payload);
}

// The same line with its low checksum digit one off, so that the test fails.
std::vector<int32_t> DamagedLineDigits(int32_t id, int32_t type, const std::vector<int32_t>& payload) {
  std::vector<int32_t> digits = LineDigits(id, type, payload);
  digits.back() += 1;
  return digits;
}

using encoder::DigitsToColours;
using encoder::FeedColours;

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Only the boxes the lines raise count here.
using LineProtocol = testing::StartedEngineTest;

TEST_F(LineProtocol, ColoursSplitIntoTheDigitsNearestToAThirdOfEachChannel) {
  struct Case {
    int32_t colour;
    int32_t h, m, l;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {16777215, 85, 85, 85},
      {263430, 1, 2, 2},    // bytes 4, 5, 6
      {197379, 1, 1, 1},    // bytes 3, 3, 3
      {0x020304, 1, 1, 1},  // a channel read one off still gives the digit
      {0xFEFDFC, 85, 84, 84},
      // Colours no screen gives: defined digits, nothing touched beyond the line.
      {-2, 0, 0, -1},
      {0x1000000, 85, 0, 0},
      {std::numeric_limits<int32_t>::max(), 10922, 85, 85},
      {std::numeric_limits<int32_t>::min(), -10923, 0, 0},
  };
  for (const auto& c : cases) {
    e().intake.LigneInfoCourante.fill(-1);
    e().intake.LigneInfoCourante[1] = c.colour;
    DecryptCurrentLine(e());
    const auto& d = e().intake.LigneCompressee;
    EXPECT_EQ(d[1], c.h) << c.colour;
    EXPECT_EQ(d[2], c.m) << c.colour;
    EXPECT_EQ(d[3], c.l) << c.colour;
    EXPECT_EQ(d[4], -1) << "digits no pixel filled stay -1";
  }
}

TEST_F(LineProtocol, FullLineWithTheAddonChecksumPassesAndTracesEachStep) {
  // id 5, type 14, size 70, seventy 1s: digit sum 159 = 1 x 86 + 73.
  const auto digits = LineDigits(5, 14, std::vector<int32_t>(70, 1));
  ASSERT_EQ(digits.size(), 75u);
  EXPECT_EQ(digits[73], 1);
  EXPECT_EQ(digits[74], 73);
  const auto colours = DigitsToColours(digits);
  ASSERT_EQ(colours.size(), 25u);

  const std::size_t from = t.Mark();
  FeedColours(testing::Input(e()), colours);
  const auto lines = t.LinesSince(from);
  const std::vector<std::string> expected = {
      "traitement saisie info", "TraiteLigneInfo",        "DecryptCurrentLine",
      "reinitLigneCompressee",  "CurrentlineIDChanged 5", "CurrentlineChecksumOK",
      "GetCurrentInfoSize",     "GetCurrentInfoSize",     "checksum ok",
      "GetCurrentInfoSize",     "GetCurrentLignetype",
  };
  ASSERT_GE(lines.size(), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  EXPECT_EQ(lines.back(), "reinitLigneInfoCourante");

  const auto& in = e().intake;
  EXPECT_EQ(in.GoodChecksumCount, 2);
  EXPECT_EQ(in.BadChecksumCount, 0);
  EXPECT_EQ(in.LastLineID, 5);
  EXPECT_EQ(in.LineIDChangedCount, 1);
  EXPECT_EQ(in.LigneCompressee[74], 0) << "checksum digits are zeroed";
  EXPECT_EQ(in.LigneCompressee[75], 0);
  EXPECT_EQ(in.LigneCompressee[73], 1);
  for (std::size_t i = 1; i <= 25; ++i) EXPECT_EQ(in.LigneInfoCourante[i], -1) << i;
  EXPECT_TRUE(t.platform.message_boxes.empty());
}

TEST_F(LineProtocol, ShortLinesAndDamagedLines) {
  // Two pixels, size 0: id, type, size and the checksum id + type.
  FeedColours(testing::Input(e()), DigitsToColours({3, 4, 0, 0, 7}));
  EXPECT_EQ(e().intake.GoodChecksumCount, 2);

  // Checksum one off: dropped, counted, traced with the line's id, digits zeroed.
  std::size_t from = t.Mark();
  FeedColours(testing::Input(e()), DigitsToColours(DamagedLineDigits(9, 3, {10, 20, 30})));
  auto lines = t.LinesSince(from);
  EXPECT_TRUE(Contains(lines, "checksum Pas ok ID 9"));
  EXPECT_FALSE(Contains(lines, "GetCurrentLignetype"));
  EXPECT_EQ(e().intake.BadChecksumCount, 1);
  EXPECT_EQ(e().intake.LigneCompressee[7], 0);
  EXPECT_EQ(e().intake.LigneCompressee[8], 0);

  // A size digit above 70 fails without touching the digits at the end of the line.
  for (int32_t size : {71, 85}) {
    std::vector<int32_t> digits(75, 2);
    digits[0] = size;  // a fresh id each time
    digits[2] = size;
    e().intake.LigneCompressee.fill(-1);
    const int32_t bad_before = e().intake.BadChecksumCount;
    FeedColours(testing::Input(e()), DigitsToColours(digits));
    EXPECT_EQ(e().intake.BadChecksumCount, bad_before + 1) << size;
    EXPECT_EQ(e().intake.LigneCompressee[74], 2) << size;
    EXPECT_EQ(e().intake.LigneCompressee[75], 2) << size;
  }
}

TEST_F(LineProtocol, RepeatedIdIsDroppedBeforeTheChecksumTest) {
  FeedColours(testing::Input(e()), DigitsToColours(LineDigits(7, 3, {1, 2, 3})));
  const std::size_t from = t.Mark();
  FeedColours(testing::Input(e()), DigitsToColours(LineDigits(7, 3, {4, 5, 6})));
  const auto lines = t.LinesSince(from);
  EXPECT_TRUE(Contains(lines, "CurrentlineIDChanged 7"));
  EXPECT_FALSE(Contains(lines, "CurrentlineChecksumOK"));
  EXPECT_EQ(e().intake.LineIDRepeatCount, 1);
  EXPECT_EQ(e().intake.LineIDChangedCount, 1);
  EXPECT_EQ(e().intake.LigneCompressee[4], 4) << "the repeat was decoded, not interpreted";
  EXPECT_EQ(e().intake.GoodChecksumCount, 2);
}

TEST_F(LineProtocol, EmptyLineIsDiscardedAndLeavesTheBufferEmpty) {
  // Right after start-up the empty line's id (-1) is the last id: a repeat.
  boundary::SaisieInfo(e(), -1);
  EXPECT_EQ(e().intake.LineIDRepeatCount, 1);
  // After a real line it is new, and fails the checksum test.
  FeedColours(testing::Input(e()), DigitsToColours(LineDigits(4, 3, {1})));
  boundary::SaisieInfo(e(), -1);
  EXPECT_EQ(e().intake.LastLineID, -1);
  EXPECT_EQ(e().intake.BadChecksumCount, 1);
  for (std::size_t i = 1; i <= 25; ++i) EXPECT_EQ(e().intake.LigneInfoCourante[i], -1) << i;
}

TEST_F(LineProtocol, TwentySixthValueIsDroppedWithAMessageAndTheTwentyFiveAreKept) {
  const auto colours = DigitsToColours(LineDigits(5, 14, std::vector<int32_t>(70, 1)));
  for (int32_t c : colours) boundary::SaisieInfo(e(), c);
  boundary::SaisieInfo(e(), 0xFFFFFF);
  ASSERT_EQ(t.platform.message_boxes.size(), 1u);
  EXPECT_EQ(t.platform.message_boxes[0], "Erreur : essai ajout données à tableau complet"_w);
  EXPECT_EQ(e().intake.LigneInfoCourante[25], colours[24]);
  boundary::SaisieInfo(e(), -1);
  EXPECT_EQ(e().intake.GoodChecksumCount, 2) << "the 25 kept values make the good line";
  EXPECT_EQ(e().intake.LigneCompressee[73], 1);
}

TEST_F(LineProtocol, GarbageColoursAreDroppedAsDamagedLines) {
  const int32_t garbage[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -5, 0x7F00FF00,
                             -0x1234567};
  for (int32_t g : garbage) {
    for (int i = 0; i < 25; ++i) boundary::SaisieInfo(e(), g);
    boundary::SaisieInfo(e(), -1);
  }
  EXPECT_EQ(e().intake.GoodChecksumCount, 1);
  // Each gives a new id and fails the test (a size outside 0..70 or a wrong sum).
  EXPECT_EQ(e().intake.BadChecksumCount, 5);
  EXPECT_EQ(e().intake.LineIDChangedCount, 5);
  EXPECT_TRUE(t.platform.message_boxes.empty());
}

TEST_F(LineProtocol, LossReportAfterMoreThanAHundredFailuresAtAHighRate) {
  // From start-up (good 1, bad 0): 100 damaged lines, no report yet.
  for (int i = 0; i < 100; ++i) FeedColours(testing::Input(e()), DigitsToColours(DamagedLineDigits(i % 2, 3, {1, 2})));
  EXPECT_TRUE(t.platform.message_boxes.empty());
  EXPECT_EQ(e().intake.BadChecksumCount, 100);
  // The 101st: p = trunc(100 x 101 / 102) = 99; counters restart from 0.
  const std::size_t from = t.Mark();
  FeedColours(testing::Input(e()), DigitsToColours(DamagedLineDigits(0, 3, {1, 2})));
  ASSERT_EQ(t.platform.message_boxes.size(), 1u);
  EXPECT_EQ(t.platform.message_boxes[0], "Mauvais checksum, perte info 99 %");
  EXPECT_TRUE(Contains(t.LinesSince(from), "CheckSum ok : 1 bad : 101"));
  EXPECT_EQ(e().intake.BadChecksumCount, 0);
  EXPECT_EQ(e().intake.GoodChecksumCount, 0);
  // The report shows the files as they are: Trace.txt is written before the box.
  EXPECT_TRUE(Contains(t.FileLines("Trace.txt"), "checksum Pas ok ID 0"));
}

TEST_F(LineProtocol, NoLossReportWhileFailuresAreAtMostHalfTheGoodLines) {
  for (int i = 0; i < 299; ++i) FeedColours(testing::Input(e()), DigitsToColours(LineDigits(i % 2, 3, {1, 2})));
  EXPECT_EQ(e().intake.GoodChecksumCount, 300);
  for (int i = 0; i < 101; ++i)
    FeedColours(testing::Input(e()), DigitsToColours(DamagedLineDigits((i + 1) % 2, 3, {1, 2})));
  EXPECT_EQ(e().intake.BadChecksumCount, 101);
  EXPECT_TRUE(t.platform.message_boxes.empty());
  // Exactly half: 150 failures against 300 good lines still give no report;
  // the 151st does.
  for (int i = 101; i < 150; ++i)
    FeedColours(testing::Input(e()), DigitsToColours(DamagedLineDigits((i + 1) % 2, 3, {1, 2})));
  EXPECT_EQ(e().intake.BadChecksumCount, 150);
  EXPECT_TRUE(t.platform.message_boxes.empty());
  FeedColours(testing::Input(e()), DigitsToColours(DamagedLineDigits(1, 3, {1, 2})));
  ASSERT_EQ(t.platform.message_boxes.size(), 1u);
  EXPECT_EQ(t.platform.message_boxes[0], "Mauvais checksum, perte info 33 %");
}

TEST_F(LineProtocol, DecodeReadsPositionalNumbersWithWrapAround) {
  struct Case {
    int32_t radix;
    std::vector<int32_t> digits;  // placed at digit 1 onward
    int32_t pos;
    int32_t size;
    int32_t value;
  };
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  const Case cases[] = {
      {10, {1, 2, 3}, 1, 3, 123},
      {10, {1, 2, 3}, 1, 0, 0},
      {10, {1, -1, 3}, 1, 3, 93},                   // an unfilled digit counts -1
      {86, {85, 85, 85, 85, 85}, 1, 5, 409302879},  // 86^5 - 1 modulo 2^32
      {86, std::vector<int32_t>(6, 85), 1, 6, 840309311},
      {0, {3, 4, 5}, 1, 3, 5},   // radix 0: only the last digit counts
      {1, {3, 4, 5}, 1, 3, 12},  // radix 1: the digit sum
      {-10, {1, 2, 3}, 1, 3, 83},
      {kMax, {1, 2}, 1, 2, kMin + 1},
      {kMin, {1, 1}, 1, 2, kMin + 1},
      {86, {}, 1, 3, -7483},       // three unfilled digits
      {86, {}, 74, 5, 387986677},  // 7, 8 at 74 and 75, then past the line
      {86, {}, 0, 2, -86 + 7},     // before the line reads -1 too
      {86, {}, 1, -4, 0},          // a negative size reads nothing
  };
  for (const auto& c : cases) {
    auto& in = e().intake;
    in.LigneCompressee.fill(-1);
    for (std::size_t i = 0; i < c.digits.size(); ++i) in.LigneCompressee[i + 1] = c.digits[i];
    if (c.pos == 74 || c.pos == 0) {
      in.LigneCompressee[74] = 7;
      in.LigneCompressee[75] = 8;
      in.LigneCompressee[1] = 7;
    }
    e().settings.BaseColorNumber = c.radix;
    in.CurInfoPos = c.pos;
    EXPECT_EQ(Decode(e(), c.size), c.value) << "radix " << c.radix << " pos " << c.pos << " size " << c.size;
    EXPECT_EQ(in.CurInfoPos, c.pos + c.size);
  }
}

TEST_F(LineProtocol, DecodeFarOffTheLineIsQuickAndDefined) {
  auto& in = e().intake;
  in.LigneCompressee.fill(-1);
  // 2^31 - 1 digits before the line, all reading -1: -(87^k - 1) / 86 modulo 2^32.
  e().settings.BaseColorNumber = 87;
  in.CurInfoPos = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(Decode(e(), std::numeric_limits<int32_t>::max()), 1875962727);
  in.CurInfoPos = std::numeric_limits<int32_t>::max();
  Decode(e(), 5);
  EXPECT_EQ(in.CurInfoPos, std::numeric_limits<int32_t>::min() + 4) << "the position wraps";

  const std::size_t from = t.Mark();
  in.CurInfoPos = 1;
  in.LigneCompressee[1] = 1;
  in.LigneCompressee[2] = 2;
  e().settings.BaseColorNumber = 10;
  Decode(e(), 2);
  EXPECT_EQ(t.LinesSince(from), (std::vector<std::string>{"Decode", "CurInfoPos : 1", "Size : 2", "Sum : 12"}));
}

}  // namespace
}  // namespace pellam
