// Ordre and Tooltip through the exports: a combat decision, an out-of-combat
// decision that walks the farming circuit looking for a target, an Ordre the
// decision cycle's throttle answers, and a Tooltip. Each runs with the log
// files written in place and, in the same run, with the files emptied and
// written anew; the shares are printed at the end.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchReport.h"
#include "Rigs.h"

namespace {

using pellam::bench::MageRig;

void Decisions(benchmark::State& state, bool combat, bool truncating) {
  MageRig rig(truncating);
  if (combat) {
    rig.Fight();
  } else {
    rig.Walk();
  }
  int32_t step = 0;
  std::string last;
  for (auto _ : state) {
    const char* order = rig.Decide(step++);
    benchmark::DoNotOptimize(order);
    last = order;
  }
  state.SetLabel(last);  // the framed order of the last decision, to see what was measured
}

// After one decision the clock stands still: every Ordre is inside the throttle.
void Throttled(benchmark::State& state, bool truncating) {
  MageRig rig(truncating);
  rig.Walk();
  rig.Decide(0);
  for (auto _ : state) benchmark::DoNotOptimize(rig.Ordre());
}

void Tooltips(benchmark::State& state, bool truncating) {
  MageRig rig(truncating);
  rig.Walk();
  rig.Decide(0);
  for (auto _ : state) benchmark::DoNotOptimize(rig.Tooltip());
}

void BM_OrdreCombat(benchmark::State& s) { Decisions(s, true, false); }
void BM_OrdreCombatTruncating(benchmark::State& s) { Decisions(s, true, true); }
void BM_OrdreWalk(benchmark::State& s) { Decisions(s, false, false); }
void BM_OrdreWalkTruncating(benchmark::State& s) { Decisions(s, false, true); }
void BM_OrdreThrottled(benchmark::State& s) { Throttled(s, false); }
void BM_OrdreThrottledTruncating(benchmark::State& s) { Throttled(s, true); }
void BM_Tooltip(benchmark::State& s) { Tooltips(s, false); }
void BM_TooltipTruncating(benchmark::State& s) { Tooltips(s, true); }

BENCHMARK(BM_OrdreCombat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrdreCombatTruncating)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrdreWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrdreWalkTruncating)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrdreThrottled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrdreThrottledTruncating)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tooltip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TooltipTruncating)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  pellam::bench::PrintLogFileSystem();
  pellam::bench::TimesReporter reporter;
  if (!pellam::bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  for (const char* name : {"BM_OrdreCombat", "BM_OrdreWalk", "BM_OrdreThrottled", "BM_Tooltip"}) {
    pellam::bench::PrintShareOfTruncating(reporter, name, 0.2);
  }
  benchmark::Shutdown();
  return 0;
}
