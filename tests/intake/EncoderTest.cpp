// The line encoder the tests, `pellam play` and the benchmarks feed the
// library with: digit layout, checksum, colours and the size of every record.
#include "encoder/Encoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/TestEngine.h"

namespace pellam::encoder {
namespace {

TEST(Encoder, FullFillerLineCarriesTheChecksumOfItsDigitSum) {
  const std::vector<int32_t> payload(70, 1);
  const auto digits = LineDigits(86, 5, 14, payload);
  // Three header digits (id, type, size), 70 payload digits and two checksum digits; three digits
  // to a colour then give the 25 colours checked below.
  ASSERT_EQ(digits.size(), 75u);
  EXPECT_EQ(digits[0], 5);
  EXPECT_EQ(digits[1], 14);
  EXPECT_EQ(digits[2], 70);
  // 5 + 14 + 70 + 70 = 159 = 1 x 86 + 73.
  EXPECT_EQ(digits[73], 1);
  EXPECT_EQ(digits[74], 73);
  EXPECT_EQ(EncodeLine(86, 5, 14, payload).size(), 25u);
}

TEST(Encoder, ColoursCarryThreeTimesEachDigitAndPadWithZero) {
  EXPECT_EQ(PixelColour(0, 0, 0), 0);
  // 85 x 3 = 255 fills a channel, which is why radix 86 is the largest that fits.
  EXPECT_EQ(PixelColour(85, 85, 85), 0xFFFFFF);
  EXPECT_EQ(PixelColour(1, 2, 2), 0x030606);
  // Id 3, type 4, size 0, checksum 0 and 7: five digits, two pixels, the
  // sixth channel drawn as 0.
  const auto colours = EncodeLine(86, 3, 4, {});
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0], PixelColour(3, 4, 0));
  EXPECT_EQ(colours[1], PixelColour(0, 7, 0));
}

TEST(Encoder, NumbersAreWrittenMostSignificantFirstInTheirWidth) {
  std::vector<int32_t> digits;
  AppendNumber(digits, 10, 123, 3);
  AppendNumber(digits, 86, 500, 2);  // 5 x 86 + 70
  // Width 0 appends nothing, so the expected list holds only five digits.
  AppendNumber(digits, 86, 0, 0);
  EXPECT_EQ(digits, (std::vector<int32_t>{1, 2, 3, 5, 70}));
}

TEST(Encoder, RefusesWhatTheAddOnCouldNotDraw) {
  std::vector<int32_t> digits;
  // Two digits reach 85 x 86 + 85 = 7395; 7396 is the first value too wide.
  EXPECT_THROW(AppendNumber(digits, 86, 86 * 86, 2), std::invalid_argument);
  EXPECT_THROW(AppendNumber(digits, 86, -1, 2), std::invalid_argument);
  // The value 1 fits one digit, so only the radix can be refused here.
  EXPECT_THROW(AppendNumber(digits, 87, 1, 1), std::invalid_argument);
  // One value more than the 70 a line's payload can hold.
  EXPECT_THROW(LineDigits(86, 1, 14, std::vector<int32_t>(71, 0)), std::invalid_argument);
  EXPECT_THROW(DigitsToColours({86}), std::invalid_argument);
}

TEST(Encoder, EveryRecordHasTheSizeOfItsLayout) {
  const int32_t b = 86;
  // Text 2, rank 2 and two values of 5 make 14 digits, once for the cast and once for the channel.
  EXPECT_EQ(Payload(b, CastBlock{}).size(), 28u);
  EXPECT_EQ(Payload(b, PlayerProfile{}).size(), 56u);
  EXPECT_EQ(Payload(b, PlayerStatus{}).size(), 59u);
  EXPECT_EQ(Payload(b, TargetStatus{}).size(), 40u);
  EXPECT_EQ(Payload(b, PetStatus{}).size(), 46u);
  EXPECT_EQ(Payload(b, Inventory{}).size(), 8u);
  EXPECT_EQ(Payload(b, PartyMember{}).size(), 50u);
  EXPECT_EQ(Payload(b, Filler{}).size(), 70u);
  Bindings bindings;
  bindings.pairs.assign(16, {1, 2});
  // Id 2, first binding number 2, then 4 per pair: 4 + 16 x 4 = 68, so a 17th pair would overflow
  // the line.
  EXPECT_EQ(Payload(b, bindings).size(), 68u);
  Auras auras;
  auras.buffs.resize(10);
  auras.debuffs.resize(6);
  // Id 2 and two one-digit counts make 4; a buff takes 4 digits, a debuff 3 because its rank is a
  // single digit.
  EXPECT_EQ(Payload(b, auras).size(), 4u + 40u + 18u);
  StringChunk chunk;
  chunk.bytes = std::string(33, 'a');
  // Index 2, chunk number 1, chunk count 1, then two digits per byte: 4 + 66 fills the payload
  // exactly.
  EXPECT_EQ(Payload(b, chunk).size(), 70u);
}

TEST(Encoder, LongTextsSplitIntoChunksOf33) {
  const std::string text(70, 'x');
  const auto chunks = ChunksOf(7, text);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].chunk, 1);
  EXPECT_EQ(chunks[2].chunk, 3);
  EXPECT_EQ(chunks[2].chunk_count, 3);
  EXPECT_EQ(chunks[1].bytes.size(), 33u);
  EXPECT_EQ(chunks[2].bytes.size(), 4u);
}

// The library drops a line whose id equals the last one before testing its checksum, so a repeated
// id would silently lose a record.
TEST(Encoder, FeederNeverRepeatsTheIdOfTheLineBefore) {
  LineFeeder feeder(3);
  int32_t last = -1;
  for (int i = 0; i < 10; ++i) {
    const int32_t id = feeder.next_id();
    EXPECT_NE(id, last);
    last = id;
    feeder.NextLine(kFiller, {});
  }
}

// The library reads back what the encoder writes, in any radix the add-on
// can draw.
TEST(Encoder, LinesReadBackInEveryRadix) {
  for (int32_t radix : {2, 3, 10, 16, 85, 86}) {
    pellam::testing::TestEngine t;
    std::string params = t.DefaultParams();
    params.replace(params.find("BaseColorNumber=86"), 18, "BaseColorNumber=" + std::to_string(radix));
    t.dir.Write("Params.ini", params);
    t.Start();
    ASSERT_EQ(t.e().settings.BaseColorNumber, radix);
    t.e().world.Chaines[1] = "Moi";
    // Values that fit every radix's field widths (radix 2: 3 digits hold 0..7).
    PlayerStatus s;
    s.id = 1;
    s.hp = 5;
    s.power = 6;
    s.combo_points = 1;
    s.in_combat = 1;
    s.cast.cast_spell = 1;
    s.cast.cast_value1 = 31;
    s.x = 7;
    s.y = 3;
    s.out_of_range = 1;
    s.corpse_y = 4;
    LineFeeder feeder(radix);
    feeder.Send(testing::Input(t.e()), s);
    ASSERT_EQ(t.e().intake.BadChecksumCount, 0) << radix;
    ASSERT_EQ(t.e().intake.GoodChecksumCount, 2) << radix;
    const pellam::TCreature* p = t.e().world.Player();
    ASSERT_NE(p, nullptr) << radix;
    EXPECT_EQ(p->Name, "Moi") << radix;
    EXPECT_EQ(p->HP, 5) << radix;
    EXPECT_EQ(p->Mana, 6) << radix;
    EXPECT_TRUE(p->InCombat) << radix;
    EXPECT_EQ(p->CurrentSpell.Name, "Moi") << radix;
    EXPECT_EQ(p->CastStart, 31) << radix;
    EXPECT_EQ(p->X, 7) << radix;
    EXPECT_EQ(p->Y, 3) << radix;
    EXPECT_TRUE(p->OutOfRange) << radix;
    EXPECT_EQ(p->CorpseY, 4) << radix;
  }
}

}  // namespace
}  // namespace pellam::encoder
