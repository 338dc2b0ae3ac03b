// The library's finder against the plain pass-by-pass search on random trees:
// both must return the same path, the same number of passes and the same
// verdict on an unreachable goal.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "navigation/PathIndex.h"
#include "navigation/PathQuery.h"
#include "navigation/reference/LiteralPathFinder.h"
#include "navigation/reference/RandomTrees.h"

namespace pellam {
namespace {

using reference::FarPosition;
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

// The library's search with one query kept for every search of the test, so
// that what a search leaves in the query's lists can never change the next.
PathSearch Fast(const std::vector<TArete>& snap, const std::vector<TArete>& scan, TPoint start, TPoint goal) {
  static PathQuery query;
  return query.SearchPath(PathIndex(scan), PathIndex(snap), start.X, start.Y, goal.X, goal.Y);
}

// Runs both finders; returns false (with a failure) on the first difference.
bool Agree(const std::vector<TArete>& snap, const std::vector<TArete>& scan, TPoint start, TPoint goal) {
  const PathSearch fast = Fast(snap, scan, start, goal);
  const reference::LiteralSearch slow = LiteralBuildPath(snap, scan, start.X, start.Y, goal.X, goal.Y);
  bool same = fast.path == slow.path && fast.passes == slow.passes && fast.loop_reported == slow.loop_reported;
  if (&snap == &scan) {
    // One index for both, as BuildPath searches within one zone.
    const PathIndex index(scan);
    const PathSearch indexed = PathQuery().SearchPath(index, index, start.X, start.Y, goal.X, goal.Y);
    same = same && indexed.path == fast.path && indexed.passes == fast.passes &&
           indexed.loop_reported == fast.loop_reported;
  }
  EXPECT_TRUE(same) << Describe(scan, start, goal) << " passes " << fast.passes << " vs " << slow.passes << " lengths "
                    << fast.path.size() << " vs " << slow.path.size();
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
      // Two random queries and one across the tree.
      for (int q = 0; q < 3; ++q) {
        const TPoint start = RandomPosition(rng, edges);
        const TPoint goal = q < 2 ? RandomPosition(rng, edges) : FarPosition(rng, edges, start);
        if (!Agree(edges, edges, start, goal)) {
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

TEST(PathFinderDifferential, CostsNearTheLimitOfTheirRange) {
  // Steps of about 10^8 units: routes cost up to and beyond 2^31 - 1, where a
  // candidate no longer counts; both finders must draw the line alike.
  std::mt19937 rng(31);
  for (int i = 0; i < 300; ++i) {
    auto edges = RandomTree(rng, {reference::Pick(rng, 1, 30), true, 8, 100000000, 5, 5, 5, 0});
    for (TArete& e : edges) {
      e.X1 -= 1000;  // keep the grid's first points off 0
      e.X2 -= 1000;
    }
    const TPoint start = RandomPosition(rng, edges);
    Agree(edges, edges, start, FarPosition(rng, edges, start));
  }
  // A route whose cost is exactly 2^31 - 1 is never taken; one unit less is.
  // The cost counts the first edge (3 units), then 2^30, then the last edge.
  for (const int32_t last : {1073741820, 1073741819}) {
    const TPoint a{10, -1000000000}, b{10, a.Y + 1073741824}, c{10, b.Y + last};
    const std::vector<TArete> edges{{a.X, a.Y, b.X, b.Y, 0}, {b.X, b.Y, c.X, c.Y, 0}};
    const TPoint start{10, a.Y - 3}, goal{15, c.Y};
    ASSERT_TRUE(Agree(edges, edges, start, goal));
    const auto path = Fast(edges, edges, start, goal).path;
    if (last == 1073741820) {
      EXPECT_EQ(path, (std::vector<TPoint>{start, goal}));
    } else {
      EXPECT_EQ(path, (std::vector<TPoint>{start, a, b, c, goal}));
    }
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
      const TPoint goal = q == 0 ? FarPosition(rng, edges, start) : RandomPosition(rng, edges);
      Agree(edges, edges, start, goal);
    }
  }
}

}  // namespace
}  // namespace pellam
