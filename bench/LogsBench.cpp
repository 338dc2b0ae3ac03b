// One export call that writes 100 trace lines into a full trace (1501 lines):
// with the library's log policy (Trace.txt written once when the call ends)
// and with Trace.txt rewritten after every line, as a plain reading of the
// logging rules would do. The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchReport.h"
#include "common/TestEngine.h"
#include "engine/Engine.h"
#include "support/Text.h"

namespace {

using namespace pellam;

// A started library in a temporary directory, its trace already full.
class Rig {
 public:
  explicit Rig(bool write_through) {
    t_.Start();
    for (int i = 0; i < 1501; ++i) t_.e().logs.Trace(Cat("CurInfoPos : ", i % 75));
    t_.e().logs.Flush();
    t_.e().logs.set_write_through(write_through);
  }

  // What one export does to the logs: its lines, then the flush at return.
  void Call() {
    Logs& logs = t_.e().logs;
    for (int i = 0; i < 25; ++i) {
      logs.Trace("Decode");
      logs.Trace(Cat("CurInfoPos : ", 4 + i * 3));
      logs.Trace("Size : 3");
      logs.Trace(Cat("Sum : ", 1000 + i));
    }
    logs.Flush();
  }

  std::size_t Lines() const { return t_.e().logs.lines().size(); }

 private:
  testing::TestEngine t_;
};

void Run(benchmark::State& state, bool write_through) {
  Rig rig(write_through);
  for (auto _ : state) rig.Call();
  state.counters["trace_lines"] = static_cast<double>(rig.Lines());
}

void BM_Trace100IntoFullTrace(benchmark::State& s) { Run(s, false); }
void BM_Trace100IntoFullTraceWriteThrough(benchmark::State& s) { Run(s, true); }

BENCHMARK(BM_Trace100IntoFullTrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trace100IntoFullTraceWriteThrough)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  pellam::bench::TimesReporter reporter;
  if (!pellam::bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  pellam::bench::PrintWriteThroughRatio(reporter, "BM_Trace100IntoFullTrace", 20.0);
  benchmark::Shutdown();
  return 0;
}
