// What the benchmark programs share: a console reporter that remembers the
// time per iteration of every run, and the line that tells how many times
// slower one run is than another. Header only; each program includes it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellam::bench {

// Time per iteration of one run, in nanoseconds whatever unit the table shows.
struct RunTimes {
  double real_ns = 0;
  double cpu_ns = 0;
};

// Prints the usual table and keeps, by benchmark name, the times of every run
// that measured something: aggregates (mean, median, ...) and runs stopped
// with an error are left out.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.iterations > 0 && !r.error_occurred && r.run_type == Run::RT_Iteration) {
        const double to_ns = 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        times_[r.benchmark_name()] = {r.GetAdjustedRealTime() * to_ns, r.GetAdjustedCPUTime() * to_ns};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The times of the named run, or nullptr when it did not run (filtered out,
  // or stopped with an error).
  const RunTimes* Find(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? nullptr : &it->second;
  }

  // How many times the time of `base` the run `subject` took (real time, or
  // CPU time), or nothing when either did not run or `base` took no time.
  std::optional<double> Ratio(const std::string& subject, const std::string& base, bool cpu = false) const {
    const RunTimes* s = Find(subject);
    const RunTimes* b = Find(base);
    if (s == nullptr || b == nullptr) return std::nullopt;
    const double base_time = cpu ? b->cpu_ns : b->real_ns;
    if (!(base_time > 0)) return std::nullopt;
    return (cpu ? s->cpu_ns : s->real_ns) / base_time;
  }

 private:
  std::map<std::string, RunTimes> times_;
};

// One run compared with another: the benchmark's name and what it stands for
// in the printed line.
struct Compared {
  std::string name;
  std::string text;
};

struct RatioLine {
  std::string label;              // starts the line
  Compared subject;               // the run said to be slower
  Compared base;                  // the run it is measured against
  std::optional<double> target;   // the least ratio expected, if any
  bool with_cpu = false;          // also give the ratio of the CPU times
};

// Prints "<label>: <subject> is R times slower than <base>", then
// " (CPU C times)" if asked, " (target T)" and "  BELOW TARGET" when R falls
// short of it. Prints nothing when either run is missing; returns R.
inline std::optional<double> PrintRatio(const TimesReporter& reporter, const RatioLine& line) {
  const std::optional<double> ratio = reporter.Ratio(line.subject.name, line.base.name);
  if (!ratio) return std::nullopt;
  std::printf("%s: %s is %.1f times slower than %s", line.label.c_str(), line.subject.text.c_str(), *ratio,
              line.base.text.c_str());
  if (line.with_cpu) {
    if (const std::optional<double> cpu = reporter.Ratio(line.subject.name, line.base.name, true)) {
      std::printf(" (CPU %.1f times)", *cpu);
    }
  }
  if (line.target) {
    std::printf(" (target %g)%s", *line.target, *ratio >= *line.target ? "" : "  BELOW TARGET");
  }
  std::printf("\n");
  return ratio;
}

// The comparison every benchmark of the logs makes: the run `name` under the
// project's log policy against its twin `name`WriteThrough, which rewrites
// the trace file for every line.
inline std::optional<double> PrintWriteThroughRatio(const TimesReporter& reporter, const std::string& name,
                                                    std::optional<double> target = std::nullopt,
                                                    bool with_cpu = false, const std::string& label = "") {
  return PrintRatio(reporter, {.label = label.empty() ? name : label,
                               .subject = {name + "WriteThrough", "trace rewritten per line"},
                               .base = {name, "the log policy"},
                               .target = target,
                               .with_cpu = with_cpu});
}

// Reads Google Benchmark's options and runs the selected benchmarks through
// `reporter`; false (after saying why) on an argument it does not know.
inline bool RunBenchmarks(int* argc, char** argv, TimesReporter& reporter) {
  benchmark::Initialize(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(*argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return true;
}

}  // namespace pellam::bench
