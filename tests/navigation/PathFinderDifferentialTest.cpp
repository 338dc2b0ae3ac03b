// The library's finder against the plain pass-by-pass search on random trees:
// both must return the same path, the same number of passes and the same
// verdict on an unreachable goal.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "navigation/PathFinder.h"
#include "navigation/reference/LiteralPathFinder.h"
#include "navigation/reference/RandomTrees.h"

namespace pellam {
namespace {

using reference::LiteralBuildPath;
using reference::RandomPosition;
using reference::RandomTree;
using reference::TreeRecipe;

std::string Describe(const std::vector<TArete>& edges, TPoint start, TPoint goal) {
  std::ostringstream out;
  out << "start " << start.X << "," << start.Y << " goal " << goal.X << "," << goal.Y << " edges:";
  for (const TArete& e : edges) out << " (" << e.X1 << "," << e.Y1 << "->" << e.X2 << "," << e.Y2 << ")";
  return out.str();
}

// Runs both finders; returns false (with a failure) on the first difference.
bool Agree(const std::vector<TArete>& snap, const std::vector<TArete>& scan, TPoint start, TPoint goal) {
  const PathSearch fast = SearchPath(snap, scan, start.X, start.Y, goal.X, goal.Y);
  const reference::LiteralSearch slow = LiteralBuildPath(snap, scan, start.X, start.Y, goal.X, goal.Y);
  const bool same = fast.path == slow.path && fast.passes == slow.passes &&
                    fast.loop_reported == slow.loop_reported;
  EXPECT_TRUE(same) << Describe(scan, start, goal) << " passes " << fast.passes << " vs "
                    << slow.passes << " lengths " << fast.path.size() << " vs " << slow.path.size();
  // Whatever happens, a path runs from the start to the goal.
  EXPECT_GE(fast.path.size(), 2u);
  EXPECT_EQ(fast.path.front(), start);
  EXPECT_EQ(fast.path.back(), goal);
  return same;
}

struct Mix {
  const char* name;
  TreeRecipe recipe;
  int min_edges;
  int max_edges;
  int trees;
};

TEST(PathFinderDifferential, SmallTreesOfEveryKind) {
  std::mt19937 rng(20261222);
  const Mix mixes[] = {
      {"connected", {0, true, 12, 10, 0, 0, 0, 0}, 1, 60, 1200},
      {"tight grid, many ties", {0, true, 3, 10, 0, 0, 0, 0}, 1, 40, 800},
      {"disconnected", {0, false, 10, 10, 0, 0, 0, 0}, 2, 60, 600},
      {"duplicates", {0, true, 8, 10, 25, 0, 0, 0}, 1, 60, 500},
      {"zero-length", {0, true, 8, 10, 0, 25, 0, 0}, 1, 60, 500},
      {"reversed", {0, true, 8, 10, 0, 0, 30, 0}, 1, 60, 500},
      {"everything, off the grid", {0, false, 6, 10, 10, 10, 10, 30}, 2, 60, 600},
  };
  int failures = 0;
  for (const Mix& mix : mixes) {
    for (int i = 0; i < mix.trees && failures < 5; ++i) {
      TreeRecipe r = mix.recipe;
      r.edges = reference::Pick(rng, mix.min_edges, mix.max_edges);
      const auto edges = RandomTree(rng, r);
      for (int q = 0; q < 2; ++q) {
        if (!Agree(edges, edges, RandomPosition(rng, edges), RandomPosition(rng, edges))) {
          ADD_FAILURE() << mix.name;
          ++failures;
        }
      }
    }
  }
}

TEST(PathFinderDifferential, SnapsOnOneZoneAndSearchesAnother) {
  std::mt19937 rng(7);
  for (int i = 0; i < 200; ++i) {
    const auto snap = RandomTree(rng, {reference::Pick(rng, 0, 20), true, 6, 10, 0, 0, 0, 0});
    const auto scan = RandomTree(rng, {reference::Pick(rng, 0, 30), i % 2 == 0, 6, 10, 10, 10, 10, 0});
    if (!Agree(snap, scan, RandomPosition(rng, snap), RandomPosition(rng, snap))) break;
  }
}

TEST(PathFinderDifferential, LargeTreesUpToTheSlotLimit) {
  std::mt19937 rng(500);
  struct Large {
    TreeRecipe recipe;
    int queries;
  };
  const Large cases[] = {
      {{200, true, 40, 10, 0, 0, 0, 0}, 3},
      {{300, false, 40, 10, 5, 5, 5, 10}, 2},
      {{500, true, 60, 10, 2, 2, 2, 0}, 1},
  };
  for (const Large& c : cases) {
    const auto edges = RandomTree(rng, c.recipe);
    ASSERT_EQ(edges.size(), static_cast<std::size_t>(c.recipe.edges));
    for (int q = 0; q < c.queries; ++q) {
      // From one end of the tree to the other, so that most of it is searched.
      const TPoint start{edges.front().X1 + 3, edges.front().Y1};
      const TPoint goal = RandomPosition(rng, edges);
      Agree(edges, edges, start, goal);
    }
  }
}

}  // namespace
}  // namespace pellam
