// The simulator's speed and its memory over a long run:
// - a simulated hour of each class's scenario (target: well under a second
//   of wall time each, in an optimised build);
// - 24 simulated hours of the warlock's scenario, with the process's
//   resident memory at the start, after the first hour and at the end
//   (target: under 1 MB more at the end than at the start).
// The figures are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "BenchReport.h"
#include "sim/Simulator.h"
#include "sim/scenario/Scenario.h"

namespace {

using namespace pellam;

constexpr const char* kClasses[] = {"warlock", "priest", "hunter", "mage", "druid"};
constexpr sim::Ms kHour = 3600000;
constexpr double kHourTargetSeconds = 1.0;
constexpr long kGrowthTargetKb = 1024;

sim::Scenario Bundled(const std::string& name) {
  return sim::ParseScenarioFile(std::string(PELLAM_SOURCE_DIR) + "/examples/sim/" + name + ".sim");
}

// The process's resident memory in kB (VmRSS of /proc/self/status).
std::optional<long> ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return std::nullopt;
}

void ClassHour(benchmark::State& state, const char* name) {
  const sim::Scenario scenario = Bundled(name);
  int kills = 0;
  for (auto _ : state) {
    sim::SimOptions options;
    options.duration = kHour;
    sim::Simulator simulator(scenario, options);
    kills = simulator.Run().kills;
  }
  state.counters["kills"] = kills;
}

struct Growth {
  long start_kb = 0, first_hour_kb = 0, end_kb = 0;
  int kills = 0;
} growth;

// A day in one run: memory is read once the library is started and the world
// set out, after the first hour (the library's logs at their full length),
// and at the end.
void BM_WarlockDay(benchmark::State& state) {
  const sim::Scenario scenario = Bundled("warlock");
  for (auto _ : state) {
    sim::SimOptions options;
    options.duration = 24 * kHour;
    sim::Simulator simulator(scenario, options);
    growth.start_kb = ResidentKb().value_or(0);
    while (simulator.now() < kHour) simulator.StepFrame();
    growth.first_hour_kb = ResidentKb().value_or(0);
    growth.kills = simulator.Run().kills;
    growth.end_kb = ResidentKb().value_or(0);
  }
}

void BM_WarlockHour(benchmark::State& s) { ClassHour(s, "warlock"); }
void BM_PriestHour(benchmark::State& s) { ClassHour(s, "priest"); }
void BM_HunterHour(benchmark::State& s) { ClassHour(s, "hunter"); }
void BM_MageHour(benchmark::State& s) { ClassHour(s, "mage"); }
void BM_DruidHour(benchmark::State& s) { ClassHour(s, "druid"); }

BENCHMARK(BM_WarlockHour)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PriestHour)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HunterHour)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MageHour)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DruidHour)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WarlockDay)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  pellam::bench::TimesReporter reporter;
  if (!pellam::bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  const char* const names[] = {"BM_WarlockHour", "BM_PriestHour", "BM_HunterHour", "BM_MageHour", "BM_DruidHour"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const pellam::bench::RunTimes* t = reporter.Find(names[i]);
    if (t == nullptr) continue;
    const double seconds = t->real_ns / 1e9;
    std::printf("%s.sim: a simulated hour in %.3f s of wall time (target under %.1f s)%s\n", kClasses[i], seconds,
                kHourTargetSeconds, seconds < kHourTargetSeconds ? "" : "  ABOVE TARGET");
  }
  if (const pellam::bench::RunTimes* t = reporter.Find("BM_WarlockDay")) {
    const long grown = growth.end_kb - growth.start_kb;
    std::printf("warlock.sim, 24 simulated hours in %.2f s, %d kills: resident memory %ld kB at the start, "
                "%ld kB after the first hour, %ld kB at the end: %+ld kB (target under %ld kB)%s\n",
                t->real_ns / 1e9, growth.kills, growth.start_kb, growth.first_hour_kb, growth.end_kb, grown,
                kGrowthTargetKb, grown < kGrowthTargetKb ? "" : "  ABOVE TARGET");
  }
  benchmark::Shutdown();
  return 0;
}
