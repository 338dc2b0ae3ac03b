// BuildPath over random connected path trees of 50, 200 and 500 edges, against
// the plain pass-by-pass finder kept with the tests, in the same run. Every
// query is first answered by both and the paths compared; the ratios are
// printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "Rigs.h"
#include "navigation/reference/LiteralPathFinder.h"
#include "navigation/reference/RandomTrees.h"

namespace {

using namespace pellam;

// The same three sizes are repeated as Arg values where the benchmarks are registered. A size
// missing here is never checked for identical paths, and one missing there gets no line in the
// final summary.
constexpr int kSizes[] = {50, 200, 500};
constexpr int kQueries = 8;
// Limit for one reference search, not for a whole size. It is compared after the search returns,
// so it cannot cut a running one short.
constexpr double kReferenceBudgetSeconds = 10.0;

struct Query {
  TPoint start;
  TPoint goal;
};

// A started library whose player stands in Durotar, zone 1, holding the tree.
class Rig {
 public:
  explicit Rig(int edges) {
    t_.Start();

    std::mt19937 rng(static_cast<uint32_t>(1000 + edges));
    tree_ = reference::RandomTree(rng, {edges, true, edges / 4 + 5, 10, 0, 0, 0, 0});
    t_.engine.SetZoneEdges(1, tree_);
    t_.engine.StagePlayer("Durotar");
    // From near one point of the tree to near the point farthest from it.
    for (int q = 0; q < kQueries; ++q) {
      const TArete& from = tree_[static_cast<std::size_t>(reference::Pick(rng, 0, edges - 1))];
      const TPoint start{from.X1 + 5, from.Y1 + 3};
      queries_.push_back({start, reference::FarPosition(rng, tree_, start)});
    }
  }

  std::vector<TPoint> Fast(const Query& q) { return t_.engine.BuildPath(q.start, q.goal, 1); }
  std::vector<TPoint> Literal(const Query& q) const {
    return reference::LiteralBuildPath(tree_, tree_, q.start.X, q.start.Y, q.goal.X, q.goal.Y).path;
  }
  void ForgetIndex() { t_.engine.ForgetFinderIndex(); }
  const std::vector<Query>& queries() const { return queries_; }

 private:
  bench::BenchLibrary t_;
  std::vector<TArete> tree_;
  std::vector<Query> queries_;
};

// Builds a rig on first use and keeps it until the process ends, so the check in main and the
// timed runs share one tree, one set of queries and one engine. BM_BuildPath therefore starts with
// whatever index the check left behind.
Rig& RigOf(int edges) {
  static std::map<int, std::unique_ptr<Rig>> rigs;
  auto& rig = rigs[edges];
  if (!rig) rig = std::make_unique<Rig>(edges);
  return *rig;
}

// Sizes whose reference search took longer than the budget are not timed again.
std::map<int, bool>& ReferenceTooSlow() {
  static std::map<int, bool> slow;
  return slow;
}

void BM_BuildPath(benchmark::State& state) {
  Rig& rig = RigOf(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    auto path = rig.Fast(rig.queries()[i++ % rig.queries().size()]);
    benchmark::DoNotOptimize(path.data());
  }
}

// The same with the zone's index rebuilt for every search (a changed tree).
void BM_BuildPathFreshIndex(benchmark::State& state) {
  Rig& rig = RigOf(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    // Inside the timed loop on purpose: the cost of dropping and rebuilding the index belongs to
    // this figure.
    rig.ForgetIndex();
    auto path = rig.Fast(rig.queries()[i++ % rig.queries().size()]);
    benchmark::DoNotOptimize(path.data());
  }
}

void BM_LiteralReference(benchmark::State& state) {
  const int edges = static_cast<int>(state.range(0));
  // Tested before the loop starts. A run skipped with an error is not kept by the reporter, so
  // Ratio finds nothing and main leaves the comparison out.
  if (ReferenceTooSlow()[edges]) {
    state.SkipWithError("the reference takes more than 10 s per search here");
    return;
  }
  Rig& rig = RigOf(edges);
  std::size_t i = 0;
  for (auto _ : state) {
    auto path = rig.Literal(rig.queries()[i++ % rig.queries().size()]);
    benchmark::DoNotOptimize(path.data());
  }
}

BENCHMARK(BM_BuildPath)->Arg(50)->Arg(200)->Arg(500);
BENCHMARK(BM_BuildPathFreshIndex)->Arg(50)->Arg(200)->Arg(500);
BENCHMARK(BM_LiteralReference)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Both finders answer every query first; their paths must be the same.
  bool all_identical = true;
  for (int edges : kSizes) {
    Rig& rig = RigOf(edges);
    int same = 0;
    double slowest = 0;
    for (const Query& q : rig.queries()) {
      const auto t0 = std::chrono::steady_clock::now();
      const auto literal = rig.Literal(q);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      slowest = std::max(slowest, seconds);
      if (literal == rig.Fast(q)) ++same;
      if (seconds > kReferenceBudgetSeconds) break;
    }
    ReferenceTooSlow()[edges] = slowest > kReferenceBudgetSeconds;
    all_identical = all_identical && same == static_cast<int>(rig.queries().size());
    std::printf("%d edges: %d of %zu paths identical (slowest reference search %.3f s)\n", edges, same,
                rig.queries().size(), slowest);
  }

  pellam::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int edges : kSizes) {
    const std::string arg = "/" + std::to_string(edges);
    const std::string fast = "BM_BuildPath" + arg;
    const std::string fresh = "BM_BuildPathFreshIndex" + arg;
    const std::string literal = "BM_LiteralReference" + arg;
    const pellam::bench::RunTimes* fast_times = reporter.Find(fast);
    if (fast_times == nullptr) continue;
    std::printf("%d edges: BuildPath %.2f us per search", edges, fast_times->real_ns / 1e3);
    if (const pellam::bench::RunTimes* fresh_times = reporter.Find(fresh)) {
      std::printf(" (%.2f us with a fresh index)", fresh_times->real_ns / 1e3);
    }
    if (const auto ratio = reporter.Ratio(literal, fast)) {
      std::printf(", the reference takes %.0f times as long", *ratio);
      if (const auto fresh_ratio = reporter.Ratio(literal, fresh)) {
        std::printf(" (%.0f times with a fresh index)", *fresh_ratio);
      }
    }
    std::printf("\n");
  }
  std::printf("identical paths: %s\n", all_identical ? "yes" : "NO");
  benchmark::Shutdown();
  return all_identical ? 0 : 1;
}
