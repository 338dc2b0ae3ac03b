// The line's placement: read from a capture, found in one among a textured
// background and look-alikes, and given by hand.
#include <gtest/gtest.h>

#include "encoder/Encoder.h"
#include "host/Placement.h"

namespace pellam::host {
namespace {

constexpr int32_t kRadix = 86;

// A client area with a gradient and specks, as a game's picture might be.
Image Background(int32_t w = 320, int32_t h = 200) {
  Image img{w, h, {}};
  img.pixels.resize(static_cast<std::size_t>(w * h));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint32_t c = static_cast<uint32_t>((40 + x % 60) << 16 | (50 + y % 50) << 8 | (70 + (x + y) % 17));
      if ((x * 7 + y * 13) % 97 == 0) c = 0xC8C8C8;
      img.pixels[static_cast<std::size_t>(y * w + x)] = c;
    }
  }
  return img;
}

void Draw(Image& img, const Placement& p, const std::vector<int32_t>& colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (int32_t dy = 0; dy < p.cell; ++dy) {
      for (int32_t dx = 0; dx < p.cell; ++dx) {
        const int32_t x = p.x + static_cast<int32_t>(i) * p.cell + dx, y = p.y + dy;
        img.pixels[static_cast<std::size_t>(y * img.width + x)] = static_cast<uint32_t>(colours[i]);
      }
    }
  }
}

std::vector<int32_t> Line(int32_t id, int32_t hp) {
  encoder::PlayerStatus status;
  status.id = 3;
  status.hp = hp;
  status.x = 4081;
  status.y = 4212;
  return encoder::EncodeRecord(kRadix, id, status);
}

// As the host reads a placement: the row RowOf names, its cells' colours,
// the line they hold.
bool ReadsAt(const Image& capture, const Placement& p) {
  const CaptureRow row = RowOf(p);
  std::vector<uint32_t> pixels;
  for (int32_t i = 0; i < row.width; ++i) pixels.push_back(capture.at(row.x + i, row.y));
  return ReadLine(CellColours(pixels, p.cell), kRadix).IsLine();
}

TEST(FindLines, FindsTheLineWhereTheAddonDrawsItForEachCellSize) {
  for (const Placement at : {Placement{0, 0, 1}, Placement{37, 91, 3}, Placement{5, 150, 8}, Placement{250, 7, 2}}) {
    std::vector<Image> captures;
    for (int32_t id = 1; id <= 3; ++id) {
      Image img = Background();
      Draw(img, at, Line(id, 100 + id));
      captures.push_back(img);
    }
    const auto found = FindLines(captures, kRadix);
    ASSERT_FALSE(found.empty()) << FormatPlacement(at);
    EXPECT_EQ(found.front().placement, at);
    EXPECT_EQ(found.front().distinct_ids, 3);
    EXPECT_EQ(found.front().frames, 3);
    EXPECT_TRUE(found.front().exact);
    EXPECT_EQ(found.front().first_type, encoder::kPlayerStatus);
    EXPECT_TRUE(ReadsAt(captures[1], at));
    EXPECT_FALSE(ReadsAt(captures[1], Placement{at.x, at.y + at.cell, at.cell}));
  }
}

TEST(FindLines, AnEmptyOrUniformPictureHoldsNoLineThoughBlackPassesTheChecksum) {
  Image black{64, 8, std::vector<uint32_t>(64 * 8, 0)};
  // All digits 0: id 0, type 0, size 0 and a checksum of 0 pass the test,
  // but type 0 is no record: no line.
  EXPECT_TRUE(ReadLine(std::vector<int32_t>(25, 0), kRadix).checksum_ok);
  EXPECT_FALSE(ReadLine(std::vector<int32_t>(25, 0), kRadix).IsLine());
  EXPECT_TRUE(FindLines(std::vector<Image>{black}, kRadix).empty());
  Image grey{64, 8, std::vector<uint32_t>(64 * 8, 0x090909)};
  EXPECT_TRUE(FindLines(std::vector<Image>{grey}, kRadix).empty());
  EXPECT_TRUE(FindLines(std::vector<Image>{Background()}, kRadix).empty());
}

TEST(FindLines, TheAddonsChangingLineComesBeforeAStillLookAlike) {
  // A still picture that happens to read as a line, every time with the
  // same id, and the add-on's line, whose ids change.
  const Placement still{10, 10, 1}, addon{100, 120, 2};
  std::vector<Image> captures;
  for (int32_t id = 1; id <= 4; ++id) {
    Image img = Background();
    Draw(img, still, Line(7, 55));
    Draw(img, addon, Line(id, 200));
    captures.push_back(img);
  }
  const auto found = FindLines(captures, kRadix);
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(found[0].placement, addon);
  EXPECT_EQ(found[1].placement, still);
  EXPECT_EQ(found[1].distinct_ids, 1);
}

TEST(FindLines, ColoursOffByOneStillReadButRankBelowExactOnes) {
  std::vector<int32_t> off = Line(2, 300);
  for (int32_t& c : off) c = c == 0 ? 0x010101 : c;  // a gamma a little off on black channels
  Image img = Background();
  Draw(img, {40, 40, 1}, off);
  Draw(img, {40, 80, 1}, Line(2, 300));
  const auto found = FindLines(std::vector<Image>{img}, kRadix);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].placement, (Placement{40, 80, 1}));
  EXPECT_FALSE(found[1].exact);
}

TEST(CellColours, ReadsTheMiddleOfEachCell) {
  const Placement p{3, 4, 5};
  const CaptureRow row = RowOf(p);
  EXPECT_EQ(row.x, 5);
  EXPECT_EQ(row.y, 6);
  EXPECT_EQ(row.width, 24 * 5 + 1);
  std::vector<uint32_t> pixels(static_cast<std::size_t>(row.width));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i / 5);
  const auto colours = CellColours(pixels, 5);
  ASSERT_EQ(colours.size(), 25u);
  for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(colours[static_cast<std::size_t>(i)], i);
}

TEST(ParsePlacement, TakesXYAndACellAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<Placement> want;
  };
  const Case cases[] = {
      {"412,300", Placement{412, 300, 1}},
      {"412,300,3", Placement{412, 300, 3}},
      {"0,0,8", Placement{0, 0, 8}},
      {"412", std::nullopt},
      {"1,2,3,4", std::nullopt},
      {"-1,5", std::nullopt},
      {"1,2,0", std::nullopt},
      {"1,2,9", std::nullopt},
      {"a,b", std::nullopt},
      {"1, 2", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ParsePlacement(c.text, &error), c.want) << c.text;
    EXPECT_EQ(error.empty(), c.want.has_value()) << c.text;
  }
  EXPECT_EQ(FormatPlacement({412, 300, 3}), "412,300,3");
}

}  // namespace
}  // namespace pellam::host
