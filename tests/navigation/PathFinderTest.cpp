#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavFixture.h"
#include "navigation/PathFinder.h"
#include "navigation/PathStore.h"
#include "navigation/reference/LiteralPathFinder.h"

namespace pellam {
namespace {

using testing::NavTest;

constexpr int32_t kDurotar = 1;
const TPoint A{1000, 1000}, B{1100, 1000}, C{1200, 1000}, D{1300, 1000};

TArete E(TPoint a, TPoint b) { return TArete{a.X, a.Y, b.X, b.Y, 0}; }

struct PathFinderTest : NavTest {
  void SetUp() override {
    NavTest::SetUp();
    Player("Durotar", 900, 1000);
  }
  std::vector<TPoint> Build(TPoint start, TPoint goal) {
    return BuildPath(e(), start.X, start.Y, goal.X, goal.Y, kDurotar);
  }
  // The library's finder and the plain one agree on the zone's edges.
  void ExpectSameAsLiteral(TPoint start, TPoint goal, const std::vector<TPoint>& path) {
    const auto edges = e().nav.PathTree.UsableEdges(kDurotar);
    EXPECT_EQ(reference::LiteralBuildPath(edges, edges, start.X, start.Y, goal.X, goal.Y).path, path);
  }
};

TEST_F(PathFinderTest, RecordedChainIsWalkedInBothDirections) {
  const TPoint start{990, 1003}, goal{1310, 996};
  const std::vector<TPoint> expected{start, A, B, C, D, goal};
  // Recorded and saved: the save adds the zero-length edge D -> D.
  SetEdges(kDurotar, {E(A, B), E(B, C), E(C, D), E(D, D)});
  EXPECT_EQ(Build(start, goal), expected);
  // Recorded the other way round.
  SetEdges(kDurotar, {E(D, C), E(C, B), E(B, A), E(A, A)});
  EXPECT_EQ(Build(start, goal), expected);
  ExpectSameAsLiteral(start, goal, expected);
  // Without the closing edge the tree touches every start point before it
  // reaches D; the search goes on until D is reached.
  SetEdges(kDurotar, {E(A, B), E(B, C), E(C, D)});
  EXPECT_EQ(Build(start, goal), expected);
  EXPECT_TRUE(t.platform.message_boxes.empty());
}

TEST_F(PathFinderTest, TheCheaperOfTwoRoutesIsReadBack) {
  const TPoint up{1150, 800}, down{1150, 1100};
  // A -> up -> D is longer than A -> down -> D.
  SetEdges(kDurotar, {E(A, up), E(up, D), E(A, down), E(down, D)});
  const TPoint start{995, 1000}, goal{1305, 1000};
  EXPECT_EQ(Build(start, goal), (std::vector<TPoint>{start, A, down, D, goal}));
  // Equal routes: the one through the lower slots wins.
  const TPoint up2{1150, 900};
  SetEdges(kDurotar, {E(A, up2), E(up2, D), E(A, TPoint{1150, 1100}), E(TPoint{1150, 1100}, D)});
  EXPECT_EQ(Build(start, goal), (std::vector<TPoint>{start, A, up2, D, goal}));
  ExpectSameAsLiteral(start, goal, Build(start, goal));
}

TEST_F(PathFinderTest, SnappingSkipsPointsWithinOneUnit) {
  SetEdges(kDurotar, {E(A, B), E(B, C), E(C, C)});
  struct Case {
    TPoint start, goal;
    std::vector<TPoint> path;
  };
  const Case cases[] = {
      // Standing on A, or one unit away (truncated distance 0 or 1), snaps to B.
      {A, {1205, 1000}, {A, B, C, {1205, 1000}}},
      {{1001, 1001}, {1205, 1000}, {{1001, 1001}, B, C, {1205, 1000}}},
      {{1001, 1000}, {1205, 1000}, {{1001, 1000}, B, C, {1205, 1000}}},
      // Two units away: A is taken.
      {{1002, 1000}, {1205, 1000}, {{1002, 1000}, A, B, C, {1205, 1000}}},
      // Start and goal nearest the same point: no pass runs.
      {{1098, 1010}, {1103, 990}, {{1098, 1010}, B, {1103, 990}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Build(c.start, c.goal), c.path) << c.start.X << "," << c.start.Y;
    ExpectSameAsLiteral(c.start, c.goal, c.path);
  }
}

TEST_F(PathFinderTest, WithoutUsablePointsThePathIsStartThenGoal) {
  const TPoint start{990, 1000}, goal{1310, 1000};
  // No edges at all.
  EXPECT_EQ(Build(start, goal), (std::vector<TPoint>{start, goal}));
  // Every point within one unit of the start and of the goal.
  SetEdges(kDurotar, {E({990, 1001}, {991, 1000})});
  EXPECT_EQ(Build({990, 1000}, {990, 1000}), (std::vector<TPoint>{{990, 1000}, {990, 1000}}));
  // No player: zone 0, no edges.
  SetEdges(kDurotar, {E(A, B), E(B, C)});
  e().world.PlayerSlot = 0;
  EXPECT_EQ(Build(start, goal), (std::vector<TPoint>{start, goal}));
  EXPECT_TRUE(t.platform.message_boxes.empty());
}

TEST_F(PathFinderTest, AnUnreachableGoalIsReportedOnceAndGivesStartThenGoal) {
  const TPoint far1{5000, 5000}, far2{5100, 5000};
  SetEdges(kDurotar, {E(A, B), E(B, C), E(far1, far2), E(far2, far2)});
  const TPoint start{995, 1000}, goal{5105, 5003};
  const auto mark = Mark();
  EXPECT_EQ(Build(start, goal), (std::vector<TPoint>{start, goal}));
  ASSERT_EQ(t.platform.message_boxes.size(), 1u);
  EXPECT_EQ(t.platform.message_boxes[0], kPathFinderLoopReport);
  // The first edge reaches A, two passes reach B and C, the third finds nothing.
  EXPECT_TRUE(Logged(mark, "Passes : 3"));
  ExpectSameAsLiteral(start, goal, {start, goal});
}

// Trees recorded in separate runs are often disconnected: a box at every
// search would block the host at each new waypoint while farming. The box
// comes once per tree, and again only after the zone's tree changes.
TEST_F(PathFinderTest, AnUnreachableGoalShowsItsBoxOncePerTree) {
  const TPoint far1{5000, 5000}, far2{5100, 5000};
  SetEdges(kDurotar, {E(A, B), E(B, C), E(far1, far2), E(far2, far2)});
  const TPoint start{995, 1000}, goal{5105, 5003};
  Build(start, goal);
  ASSERT_EQ(t.platform.message_boxes.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    const auto mark = Mark();
    EXPECT_EQ(Build(start, {5105, 5003 + i}), (std::vector<TPoint>{start, {5105, 5003 + i}}));
    EXPECT_TRUE(Logged(mark, kPathFinderLoopReport)) << "later searches trace it";
  }
  EXPECT_EQ(t.platform.message_boxes.size(), 1u);

  auto expect_box_again_once = [&](const char* after) {
    t.platform.message_boxes.clear();
    Build(start, goal);
    EXPECT_EQ(t.platform.message_boxes, (std::vector<std::string>{kPathFinderLoopReport})) << after;
    Build(start, goal);
    EXPECT_EQ(t.platform.message_boxes.size(), 1u) << after;
  };
  MovePlayer(5200, 5000);
  RegisterPathPoint(e());
  expect_box_again_once("a recorded edge");
  SavePathTree(e());
  expect_box_again_once("a save");
  LoadPathTree(e());
  expect_box_again_once("a load");
}

TEST_F(PathFinderTest, ASearchTracesAtItsOwnLevel) {
  SetEdges(kDurotar, {E(A, B), E(B, C), E(C, D), E(D, D)});
  const auto mark = Mark();
  Build({995, 1000}, {1305, 1000});
  // One snap after the other, then the number of passes.
  const std::vector<std::string> expected{"BuildPath",  "NearestPointOf", "TaillePathTree", "FindZoneID",
                                          "zone : 1",   "taille : 4",     "NearestPointOf", "TaillePathTree",
                                          "FindZoneID", "zone : 1",       "taille : 4",     "Passes : 3"};
  EXPECT_EQ(LinesSince(mark), expected);
}

TEST_F(PathFinderTest, DestroyingTheCurrentPath) {
  DetruireCurrentPath(e());
  EXPECT_FALSE(e().world.CreaturesTab[1].CurrentPath);
  e().world.CreaturesTab[1].CurrentPath = std::vector<TPoint>{A, B};
  DetruireCurrentPath(e());
  EXPECT_FALSE(e().world.CreaturesTab[1].CurrentPath);
  EXPECT_EQ(e().logs.lines().back(), "Detruire Current Path");
  e().world.PlayerSlot = 0;
  DetruireCurrentPath(e());  // no player: nothing to do
}

TEST_F(PathFinderTest, TheIndexFollowsChangesToTheZone) {
  SetEdges(kDurotar, {E(A, B), E(B, C), E(C, D), E(D, D)});
  const TPoint start{995, 1000}, goal{1305, 1000};
  EXPECT_EQ(Build(start, goal).size(), 6u);
  // A shortcut recorded after the first search is used by the next one.
  SetSlot(kDurotar, 5, E(A, D));
  EXPECT_EQ(Build(start, goal), (std::vector<TPoint>{start, A, D, goal}));
  SetSlot(kDurotar, 5, std::nullopt);
  EXPECT_EQ(Build(start, goal).size(), 6u);
  // A search of another zone than the player's snaps on the player's zone.
  SetEdges(3, {E(A, {1000, 1300}), E({1000, 1300}, D)});
  EXPECT_EQ(BuildPath(e(), start.X, start.Y, goal.X, goal.Y, 3),
            (std::vector<TPoint>{start, A, {1000, 1300}, D, goal}));
}

}  // namespace
}  // namespace pellam
