// What the benchmark programs share: a console reporter that remembers the
// time per iteration and the counters of every run, the line that tells what
// share of the truncating rewrite's cost the library's logs take, and the
// file system they were written on. Header only; each program includes it.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/vfs.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellam::bench {

// Time per iteration of one run, in nanoseconds whatever unit the table shows.
struct RunTimes {
  double real_ns = 0;
  double cpu_ns = 0;
  std::map<std::string, double> counters;  // the run's user counters, by name
};

// Prints the usual table and keeps, by benchmark name, the times and counters
// of every run that measured something: aggregates (mean, median, ...) and runs stopped
// with an error are left out.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.iterations > 0 && !r.error_occurred && r.run_type == Run::RT_Iteration) {
        const double to_ns = 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        RunTimes times{r.GetAdjustedRealTime() * to_ns, r.GetAdjustedCPUTime() * to_ns, {}};
        for (const auto& [name, counter] : r.counters) times.counters[name] = counter.value;
        // Also under the bare function name when options lengthen the run's
        // name ("BM_X/iterations:1/real_time").
        times_[r.run_name.function_name] = times;
        times_[r.benchmark_name()] = std::move(times);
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

// A time in nanoseconds as microseconds, or as seconds from a second up.
inline std::string Shown(double ns) {
  char text[32];
  if (ns >= 1e9) {
    std::snprintf(text, sizeof text, "%.2f s", ns / 1e9);
  } else {
    std::snprintf(text, sizeof text, "%.1f us", ns / 1e3);
  }
  return text;
}

// The comparison every benchmark of the logs makes: the run `name`, whose log
// files are written in place, against its twin `name`Truncating in the same
// run, whose files are emptied and written anew (the plain rewrite). Prints
// "<label>: in place takes S x the truncating rewrite's time", both times
// and the share of CPU time, then " (target at most T)" and "  ABOVE TARGET"
// when S exceeds it. Prints
// nothing when either run is missing; returns S.
inline std::optional<double> PrintShareOfTruncating(const TimesReporter& reporter, const std::string& name,
                                                    std::optional<double> target = std::nullopt,
                                                    const std::string& label = "") {
  const std::string reference = name + "Truncating";
  const std::optional<double> share = reporter.Ratio(name, reference);
  if (!share) return std::nullopt;
  std::printf("%s: in place takes %.3f x the truncating rewrite's time (%s against %s",
              (label.empty() ? name : label).c_str(), *share, Shown(reporter.Find(name)->real_ns).c_str(),
              Shown(reporter.Find(reference)->real_ns).c_str());
  if (const std::optional<double> cpu = reporter.Ratio(name, reference, true)) std::printf("; CPU %.3f x", *cpu);
  std::printf(")");
  if (target) std::printf(" (target at most %g)%s", *target, *share <= *target ? "" : "  ABOVE TARGET");
  std::printf("\n");
  return share;
}

// Says which file system holds the directory the benchmarks write their logs
// in (the system's temporary directory, TMPDIR to change it): the costs they
// compare are those of a disk, not of memory.
inline void PrintLogFileSystem() {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  struct statfs fs {};
  if (ec || statfs(dir.c_str(), &fs) != 0) {
    std::printf("log files in %s: file system unknown\n", dir.c_str());
    return;
  }
  struct Known {
    unsigned long type;
    const char* name;
    bool memory;
  };
  const Known known[] = {{0xEF53, "ext2/3/4", false}, {0x58465342, "xfs", false},  {0x9123683E, "btrfs", false},
                         {0x01021994, "tmpfs", true}, {0x858458F6, "ramfs", true}, {0x794C7630, "overlayfs", false},
                         {0x6969, "nfs", false},      {0x65735546, "fuse", false}, {0x2FC12FC1, "zfs", false},
                         {0xF2F52010, "f2fs", false}};
  const auto type = static_cast<unsigned long>(fs.f_type);
  for (const Known& k : known) {
    if (k.type == type) {
      std::printf("log files in %s: %s%s\n", dir.c_str(), k.name,
                  k.memory ? "  (a memory file system: set TMPDIR to a directory on disk)" : "");
      return;
    }
  }
  std::printf("log files in %s: file system type 0x%lx\n", dir.c_str(), type);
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
