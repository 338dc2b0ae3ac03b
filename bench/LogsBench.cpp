// What the log files cost, written in place against emptied and written anew
// (the plain rewrite), each pair in the same run:
// - one export call that writes 100 trace lines into a full trace (1501 lines);
// - an hour of a 10 Hz host loop on the manual clock (a full information
//   line, an Ordre and a Tooltip per tick): its wall time and the bytes the
//   process sent to storage (write_bytes of /proc/self/io).
// The shares are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "BenchReport.h"
#include "Rigs.h"
#include "common/TempDir.h"
#include "logs/Logs.h"
#include "platform/ManualPlatform.h"
#include "support/Text.h"

namespace {

using namespace pellam;

// The library's logs writing into a temporary directory, the trace already full.
class FullTraceRig {
 public:
  explicit FullTraceRig(bool truncating) {
    platform_.truncating_writes = truncating;
    logs_.SetDirectory(dir_.path());
    logs_.LoadJournal();
    for (int i = 0; i < 1501; ++i) logs_.Trace(Cat("CurInfoPos : ", i % 75));
    logs_.Flush();
  }

  // What one export does to the logs: its lines, then the flush at return.
  void Call() {
    Logs& logs = logs_;
    for (int i = 0; i < 25; ++i) {
      logs.Trace("Decode");
      logs.Trace(Cat("CurInfoPos : ", 4 + i * 3));
      logs.Trace("Size : 3");
      logs.Trace(Cat("Sum : ", 1000 + i));
    }
    logs.Flush();
  }

  std::size_t Lines() const { return logs_.lines().size(); }

 private:
  testing::TempDir dir_;
  ManualPlatform platform_;
  Logs logs_{platform_};
};

void Trace100(benchmark::State& state, bool truncating) {
  FullTraceRig rig(truncating);
  for (auto _ : state) rig.Call();
  state.counters["trace_lines"] = static_cast<double>(rig.Lines());
}

// The process's bytes sent to storage so far, and those of them cancelled
// because the file was cut before they were written out.
struct StorageBytes {
  double written = 0;
  double cancelled = 0;
};

StorageBytes ReadStorageBytes() {
  StorageBytes bytes;
  std::ifstream io("/proc/self/io");
  std::string key;
  double value = 0;
  while (io >> key >> value) {
    if (key == "write_bytes:") bytes.written = value;
    if (key == "cancelled_write_bytes:") bytes.cancelled = value;
  }
  return bytes;
}

constexpr int32_t kTicksPerHour = 36000;  // 10 Hz

void HostLoopHour(benchmark::State& state, bool truncating) {
  bench::MageRig rig(truncating);
  rig.Walk();
  for (auto _ : state) {
    const StorageBytes before = ReadStorageBytes();
    for (int32_t tick = 0; tick < kTicksPerHour; ++tick) {
      rig.AdvanceMs(100);
      rig.MoveOn(tick / 11);
      rig.Line(tick);
      benchmark::DoNotOptimize(rig.Ordre());
      benchmark::DoNotOptimize(rig.Tooltip());
    }
    const StorageBytes after = ReadStorageBytes();
    state.counters["write_MB"] = (after.written - before.written) / 1e6;
    state.counters["cancelled_MB"] = (after.cancelled - before.cancelled) / 1e6;
  }
  state.counters["good_lines"] = static_cast<double>(rig.GoodLines());
}

void BM_Trace100IntoFullTrace(benchmark::State& s) { Trace100(s, false); }
void BM_Trace100IntoFullTraceTruncating(benchmark::State& s) { Trace100(s, true); }
void BM_HostLoopHour(benchmark::State& s) { HostLoopHour(s, false); }
void BM_HostLoopHourTruncating(benchmark::State& s) { HostLoopHour(s, true); }

BENCHMARK(BM_Trace100IntoFullTrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trace100IntoFullTraceTruncating)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostLoopHour)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_HostLoopHourTruncating)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The hour's bytes to storage, in place against the truncating rewrite.
void PrintStorageShare(const bench::TimesReporter& reporter, double target) {
  const bench::RunTimes* in_place = reporter.Find("BM_HostLoopHour");
  const bench::RunTimes* truncating = reporter.Find("BM_HostLoopHourTruncating");
  if (in_place == nullptr || truncating == nullptr) return;
  const double a = in_place->counters.at("write_MB");
  const double b = truncating->counters.at("write_MB");
  if (!(b > 0)) {
    std::printf("hour of a 10 Hz loop: no bytes to storage counted (is /proc/self/io readable?)\n");
    return;
  }
  std::printf("hour of a 10 Hz loop: in place sends %.3f x the truncating rewrite's bytes to storage "
              "(%.1f MB against %.1f MB; cancelled %.1f MB against %.1f MB) (target at most %g)%s\n",
              a / b, a, b, in_place->counters.at("cancelled_MB"), truncating->counters.at("cancelled_MB"), target,
              a / b <= target ? "" : "  ABOVE TARGET");
}

}  // namespace

int main(int argc, char** argv) {
  bench::PrintLogFileSystem();
  bench::TimesReporter reporter;
  if (!bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  bench::PrintShareOfTruncating(reporter, "BM_Trace100IntoFullTrace", std::nullopt, "100 lines into a full trace");
  bench::PrintShareOfTruncating(reporter, "BM_HostLoopHour", 0.2, "hour of a 10 Hz loop, wall time");
  PrintStorageShare(reporter, 0.1);
  benchmark::Shutdown();
  return 0;
}
