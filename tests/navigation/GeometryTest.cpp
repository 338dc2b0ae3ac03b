#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/TestEngine.h"
#include "navigation/Geometry.h"
#include "navigation/MovementOrders.h"

namespace pellam {
namespace {

// The difference between these two is 2^32 - 1, which does not fit in int32_t, so they expose any
// subtraction done in 32 bits.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct GeometryTest : ::testing::Test {
  void SetUp() override { t.Start(); }
  Engine& e() { return t.e(); }
  testing::TestEngine t;
};

TEST_F(GeometryTest, DistanceIsExactForSmallAndExtremePoints) {
  EXPECT_EQ(DistancePoints(e(), 0, 0, 3, 4), 5.0);
  EXPECT_EQ(DistancePoints(e(), 3, 4, 0, 0), 5.0);
  EXPECT_EQ(DistancePoints(e(), 7, 7, 7, 7), 0.0);
  // One axis at full span: |dx| = 2^32 - 1 exactly.
  EXPECT_EQ(DistancePoints(e(), kMin, 5, kMax, 5), 4294967295.0);
  // Both axes at full span: the squares' sum needs 65 bits.
  const double full = 4294967295.0 * std::sqrt(2.0);
  EXPECT_NEAR(DistancePoints(e(), kMin, kMin, kMax, kMax), full, 1.0);
  EXPECT_NEAR(DistancePoints(e(), kMax, kMin, kMin, kMax), full, 1.0);
  // Large but not full: sum just above 2^64.
  EXPECT_NEAR(DistancePoints(e(), 0, 0, kMax, kMax), 2147483647.0 * std::sqrt(2.0), 1.0);
  // The true length is about 6.07 billion, above the int32_t maximum. The short cases after it
  // give 1 for 1.41 and 2 for 2.24.
  EXPECT_EQ(WholeDistance(kMin, kMin, kMax, kMax), kMax);  // saturates
  EXPECT_EQ(WholeDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(WholeDistance(0, 0, 1, 1), 1);
  EXPECT_EQ(WholeDistance(0, 0, 2, 1), 2);
}

TEST_F(GeometryTest, DistanceWritesItsTraceLineButThePlainFormDoesNot) {
  const auto before = t.Mark();
  PlaneDistance(0, 0, 1, 1);
  WholeDistance(0, 0, 1, 1);
  EXPECT_EQ(t.Mark(), before);
  DistancePoints(e(), 0, 0, 1, 1);
  EXPECT_EQ(e().logs.lines().back(), "DistancePoints");
}

TEST_F(GeometryTest, BearingFollowsTheMapsAxes) {
  struct Case {
    int32_t x1, y1, x2, y2, bearing;
  };
  const Case cases[] = {
      {100, 100, 200, 100, 0},
      {100, 100, 100, 50, 90},
      {100, 100, 0, 100, 180},
      {100, 100, 100, 150, 270},
      {0, 0, 100, -1, 0},
      {0, 0, 1, -100, 89},
      {0, 0, 100, 1, 360},
      {0, 0, 100, -100, 45},
      {0, 0, -100, -100, 135},
      {0, 0, -100, 100, 225},
      {0, 0, 100, 100, 315},
      {400, 420, 410, 420, 0},
      {410, 420, 410, 320, 90},
      {0, 0, -100, 1, 180},
      {0, 0, -100, -1, 180},
      // Extreme steps: no overflow, the same quadrant rules.
      {kMin, kMin, kMax, kMax, 315},
      {kMax, kMax, kMin, kMin, 135},
      {kMin, 0, kMax, 0, 0},
      {0, kMin, 0, kMax, 270},
      {0, kMax, 0, kMin, 90},
      {kMax, 0, kMin, 1, 180},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalculerOrientation(e(), c.x1, c.y1, c.x2, c.y2), c.bearing)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
  EXPECT_EQ(e().logs.lines().back(), "CalculerOrientation");
}

TEST_F(GeometryTest, AngleBetweenIsNormalised) {
  struct Case {
    int32_t start, end, diff;
  };
  const Case cases[] = {
      {350, 10, 20},
      {10, 350, -20},
      {0, 180, 180},
      {180, 0, -180},
      {0, 360, 0},
      {360, 0, 0},
      {90, 270, 180},
      {270, 90, -180},
      {0, 181, -179},
      {181, 0, 179},
      // far outside headings: defined, saturated
      {kMin, kMax, kMax},
      {kMax, kMin, kMin},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AngleBeetween(e(), c.start, c.end), c.diff) << c.start << " -> " << c.end;
  }
}

TEST_F(GeometryTest, TurnOrdersHoldTheKeyOneUnitPer18Degrees) {
  struct Case {
    int32_t angle;
    const char* delay;
  };
  const Case cases[] = {
      {0, "00"},    {5, "00"},      {17, "00"},   {18, "01"},  {35, "01"},   {36, "02"},
      {90, "05"},   {135, "07"},    {150, "08"},  {180, "10"}, {1781, "98"}, {1799, "99"},
      {1800, "99"}, {100000, "99"}, {kMax, "99"}, {-20, "00"}, {kMin, "00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mouvement_TurnLeft(e(), c.angle), std::string("C00{Q down}|C") + c.delay + "{Q up}") << c.angle;
    EXPECT_EQ(Mouvement_TurnRight(e(), c.angle), std::string("C00{D down}|C") + c.delay + "{D up}") << c.angle;
  }
}

TEST_F(GeometryTest, FixedOrdersUseTheConfiguredKeys) {
  // Stop releases the two turn keys and the forward key. The backward key is not among them
  // because its order already contains the release, whereas the forward order only presses its key
  // and relies on Stop.
  EXPECT_EQ(Mouvement_Stop(e()), "C00{Q up}|C00{D up}|C00{Z up}");
  EXPECT_EQ(e().logs.lines().back(), "Mouvement_Stop");
  EXPECT_EQ(Mouvement_MoveForward(e()), "C00{Z down}");
  EXPECT_EQ(Mouvement_MoveBackward(e()), "C00{S down}|C20{S up}");
  EXPECT_EQ(ToggleMap(e()), "C00m|C05m");
  EXPECT_EQ(e().logs.lines().back(), "ToggleMap");
}

TEST_F(GeometryTest, TurnToComparesWithThePlayersHeading) {
  // No player yet: the heading read is 0.
  EXPECT_EQ(TurnTo(e(), 4), "");
  EXPECT_EQ(TurnTo(e(), 90), "C00{Q down}|C05{Q up}");
  e().world.PlayerSlot = 1;
  e().world.CreaturesTab[1].Orient = 100;
  struct Case {
    int32_t target;
    const char* order;
  };
  const Case cases[] = {
      {104, ""},
      {96, ""},
      {100, ""},
      {105, "C00{Q down}|C00{Q up}"},
      {95, "C00{D down}|C00{D up}"},
      {280, "C00{Q down}|C10{Q up}"},  // 180: a left turn
      {281, "C00{D down}|C09{D up}"},  // -179: a right turn
      {10, "C00{D down}|C05{D up}"},
  };
  for (const auto& c : cases) EXPECT_EQ(TurnTo(e(), c.target), c.order) << c.target;
}

}  // namespace
}  // namespace pellam
