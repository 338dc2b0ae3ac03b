// The plain search's routines on an engine: what each answers and the trace
// lines it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navigation/NavFixture.h"
#include "navigation/reference/LiteralPathFinder.h"

namespace pellam {
namespace {

using reference::IsInList;
using reference::ListeCouvreTousLesPointsDuPathTree;
using reference::NearestPointOf;

constexpr int32_t kDurotar = 1;
const TPoint A{1000, 1000}, B{1100, 1000}, C{1200, 1000};

TArete E(TPoint a, TPoint b) { return TArete{a.X, a.Y, b.X, b.Y, 0}; }

struct LiteralRoutinesTest : testing::NavTest {
  void SetUp() override {
    NavTest::SetUp();
    Player("Durotar", 900, 1000);
  }
};

TEST_F(LiteralRoutinesTest, EachTracesOnItsOwn) {
  SetEdges(kDurotar, {E(A, B), E(B, C)});
  auto mark = Mark();
  const TPointDistance p = NearestPointOf(e(), 1090, 1000, 1);
  EXPECT_EQ(p.X, B.X);
  EXPECT_EQ(p.Distance, 10);
  const auto lines = LinesSince(mark);
  EXPECT_EQ(lines.front(), "NearestPointOf");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "DistancePoints"), 4);
  // Nothing beyond MinDist: the empty answer.
  const TPointDistance none = NearestPointOf(e(), 1000, 1000, 5000);
  EXPECT_EQ(none.X, 0);
  EXPECT_EQ(none.Y, 0);
  EXPECT_EQ(none.Distance, 2147483647);

  const std::vector<TArete> tree{E({1, 1}, A), E(A, B)};
  mark = Mark();
  EXPECT_TRUE(IsInList(e(), B.X, B.Y, tree));
  EXPECT_FALSE(IsInList(e(), 1, 1, tree));  // start points do not count
  EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{"IsInList", "IsInList"}));
  // Coverage looks at the zone edges' start points only.
  EXPECT_TRUE(ListeCouvreTousLesPointsDuPathTree(e(), tree));
  EXPECT_FALSE(ListeCouvreTousLesPointsDuPathTree(e(), {E({1, 1}, A)}));
  e().world.PlayerSlot = 0;
  EXPECT_TRUE(ListeCouvreTousLesPointsDuPathTree(e(), {}));
}

}  // namespace
}  // namespace pellam
