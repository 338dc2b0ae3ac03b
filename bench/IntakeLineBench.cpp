// SaisieInfo for a full information line (25 pixels) and its closing -1,
// through the export: with the library's log policy and with Trace.txt
// rewritten after every line. The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "common/TestEngine.h"
#include "encoder/Encoder.h"
#include "engine/Engine.h"

namespace {

using namespace pellam;

constexpr int32_t kRadix = 86;

// The colours of a full line: a filler record (type 14) of seventy payload
// digits, framed with its id and the add-on's checksum.
std::vector<int32_t> FullLine(int32_t id) {
  encoder::Filler filler;
  for (std::size_t i = 0; i < filler.digits.size(); ++i) filler.digits[i] = static_cast<int32_t>((i * 7) % 10);
  return encoder::EncodeRecord(kRadix, id, filler);
}

class Rig {
 public:
  explicit Rig(bool write_through) {
    t_.Start();
    // Two lines with different ids, so that none is dropped as a repeat.
    lines_ = {FullLine(1), FullLine(2)};
    for (int i = 0; i < 100; ++i) Line(i);  // a trace near its full length
    t_.e().logs.set_write_through(write_through);
  }

  void Line(int n) { encoder::FeedColours(t_.e(), lines_[static_cast<std::size_t>(n % 2)]); }
  int32_t Good() const { return t_.e().intake.GoodChecksumCount; }

 private:
  testing::TestEngine t_;
  std::array<std::vector<int32_t>, 2> lines_;
};

void Run(benchmark::State& state, bool write_through) {
  Rig rig(write_through);
  int n = 0;
  const int32_t good_before = rig.Good();
  for (auto _ : state) rig.Line(n++);
  // Every line passed the checksum test: the work measured is the real one.
  state.counters["good_lines"] = static_cast<double>(rig.Good() - good_before);
}

void BM_SaisieInfoFullLine(benchmark::State& s) { Run(s, false); }
void BM_SaisieInfoFullLineWriteThrough(benchmark::State& s) { Run(s, true); }

BENCHMARK(BM_SaisieInfoFullLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaisieInfoFullLineWriteThrough)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  pellam::bench::TimesReporter reporter;
  if (!pellam::bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  pellam::bench::PrintWriteThroughRatio(reporter, "BM_SaisieInfoFullLine", 20.0);
  benchmark::Shutdown();
  return 0;
}
