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
#include "host/Engine.h"
#include "host/Exports.h"

namespace {

using namespace pellam;

constexpr int32_t kRadix = 86;

// The colours of a full line: id, type, size 70, seventy payload digits and
// the checksum the add-on writes (digit sum as two radix digits).
std::vector<int32_t> FullLine(int32_t id, int32_t type) {
  std::vector<int32_t> digits = {id, type, 70};
  for (int i = 0; i < 70; ++i) digits.push_back((i * 7) % 10);
  int32_t sum = 0;
  for (int32_t d : digits) sum += d;
  digits.push_back(sum / kRadix);
  digits.push_back(sum % kRadix);
  std::vector<int32_t> colours;
  for (std::size_t i = 0; i < digits.size(); i += 3) {
    colours.push_back((digits[i] * 3) << 16 | (digits[i + 1] * 3) << 8 | digits[i + 2] * 3);
  }
  return colours;
}

class Rig {
 public:
  explicit Rig(bool write_through) {
    t_.Start();
    // Two lines with different ids, so that none is dropped as a repeat; type
    // 14 carries seventy digits of filler.
    lines_ = {FullLine(1, 14), FullLine(2, 14)};
    for (int i = 0; i < 100; ++i) Line(i);  // a trace near its full length
    t_.e().logs.set_write_through(write_through);
  }

  void Line(int n) {
    for (int32_t c : lines_[static_cast<std::size_t>(n % 2)]) boundary::SaisieInfo(t_.e(), c);
    boundary::SaisieInfo(t_.e(), -1);
  }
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
