// SaisieInfo for a full information line (25 pixels) and its closing -1,
// through the export: with the log files written in place and, in the same
// run, emptied and written anew. The share is printed at the end.
#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "Rigs.h"

namespace {

using pellam::bench::MageRig;

void Run(benchmark::State& state, bool truncating) {
  MageRig rig(truncating);
  for (int32_t i = 0; i < 100; ++i) rig.Line(i);  // a trace near its full length
  int32_t n = 0;
  const int32_t good_before = rig.GoodLines();
  for (auto _ : state) rig.Line(n++);
  // Every line passed the checksum test: the work measured is the real one.
  state.counters["good_lines"] = static_cast<double>(rig.GoodLines() - good_before);
}

void BM_SaisieInfoFullLine(benchmark::State& s) { Run(s, false); }
void BM_SaisieInfoFullLineTruncating(benchmark::State& s) { Run(s, true); }

BENCHMARK(BM_SaisieInfoFullLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaisieInfoFullLineTruncating)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  pellam::bench::PrintLogFileSystem();
  pellam::bench::TimesReporter reporter;
  if (!pellam::bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  pellam::bench::PrintShareOfTruncating(reporter, "BM_SaisieInfoFullLine", 0.2, "full information line");
  benchmark::Shutdown();
  return 0;
}
