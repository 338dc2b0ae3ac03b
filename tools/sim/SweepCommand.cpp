// `pellam sim` over many seeds:
//
//   pellam sim examples/sim/*.sim --seeds 1-20
//   pellam sim examples/sim/death.sim --seeds 1,5,9 --hours 0.5 --json > before.json
//   pellam sim examples/sim/death.sim --seeds 1,5,9 --hours 0.5 --compare before.json
#include "sim/SweepCommand.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <set>
#include <thread>

#include "pellam/Files.h"
#include "pellam/ShownText.h"
#include "pellam/Terminal.h"
#include "sim/Frame.h"
#include "sim/HoursOption.h"
#include "sim/ScenarioFile.h"
#include "sim/SeedList.h"
#include "sim/Sweep.h"
#include "sim/SweepCompare.h"
#include "sim/SweepReport.h"
#include "sim/scenario/Scenario.h"

namespace pellam::sim {
namespace {

using namespace pellam::cli;

constexpr int kMostJobs = 1024;

// Messages hold the user's own texts (names, lists): shown safe for a terminal.
int Usage(const std::string& message) {
  std::cerr << "pellam sim: " << ShownText(message) << "\n";
  return kExitUsage;
}

// The line a person watching the terminal sees grow; written over in place.
class ProgressLine {
 public:
  explicit ProgressLine(bool shown) : shown_(shown) {}
  void Show(std::size_t done, std::size_t total) {
    if (!shown_) return;
    const std::string text = "pellam sim: " + std::to_string(done) + " of " + std::to_string(total) + " runs";
    std::cerr << "\r" << text << std::flush;
    width_ = text.size();
  }
  void Clear() {
    if (shown_ && width_ > 0) std::cerr << "\r" << std::string(width_, ' ') << "\r" << std::flush;
  }

 private:
  bool shown_;
  std::size_t width_ = 0;
};

}  // namespace

void AddSweepOptions(CLI::App& sim, const std::shared_ptr<SweepArgs>& sweep) {
  sim.add_option("--seeds", sweep->seeds,
                 "a sweep: every scenario for each of these seeds (1-20, 1,5,9 or 7), summed up in one table")
      ->type_name("LIST")
      ->each([sweep](const std::string&) { sweep->seeds_given = true; });
  sim.add_option("--jobs", sweep->jobs, "a sweep's runs at a time, 1 to 1024 (default: the machine's cores)")
      ->type_name("N")
      ->each([sweep](const std::string&) { sweep->jobs_given = true; });
  sim.add_option("--compare", sweep->compare,
                 "a sweep: the change in kills per hour and deaths against a saved sweep (its --json output)")
      ->type_name("SAVED.json");
}

bool SweepAsked(const SweepArgs& sweep, std::size_t scenarios) {
  return sweep.seeds_given || sweep.jobs_given || !sweep.compare.empty() || scenarios > 1;
}

int RunSweepCommand(const SweepArgs& sweep, const std::vector<std::string>& paths, const std::string& hours, bool json,
                    const std::vector<std::string>& one_run_options) {
  if (!sweep.seeds_given) {
    return Usage(paths.size() > 1 ? "several scenarios make a sweep: give its seeds with --seeds (1-20)"
                                  : "--jobs and --compare belong to a sweep: give its seeds with --seeds (1-20)");
  }
  if (!one_run_options.empty()) {
    return Usage(one_run_options.front() + " belongs to one run; a sweep takes --seeds, --hours, --jobs, --json "
                                           "and --compare");
  }
  if (sweep.jobs_given && (sweep.jobs < 1 || sweep.jobs > kMostJobs)) {
    return Usage("--jobs: " + std::to_string(sweep.jobs) + " is not from 1 to " + std::to_string(kMostJobs));
  }
  std::string error;
  const auto seeds = ParseSeedList(sweep.seeds, &error);
  if (!seeds) return Usage("--seeds: " + error + " (write 1-20, 1,5,9 or 7)");
  Ms duration = 0;
  if (!hours.empty()) {
    const auto ms = ParseHoursOption(hours);
    if (!ms) return Usage(HoursOptionFault(hours));
    duration = *ms;
  }
  std::optional<SavedSweep> saved;
  if (!sweep.compare.empty()) {
    std::string reason;
    const auto text = ReadFileBytes(sweep.compare, &reason);
    if (!text) return Usage("--compare: " + CannotRead(sweep.compare, reason));
    saved = ReadSavedSweep(*text, &error);
    if (!saved) return Usage("--compare: " + sweep.compare + ": " + error);
  }

  std::vector<Scenario> scenarios;
  std::set<std::string> named;
  for (const std::string& path : paths) {
    if (!named.insert(path).second) return Usage(path + " is named twice");
    if (const int code = LoadScenario(path, &scenarios.emplace_back()); code != kExitOk) return code;
  }

  SweepPlan plan;
  plan.seeds = *seeds;
  if (duration > 0) plan.duration = duration;
  plan.jobs = sweep.jobs_given ? static_cast<unsigned>(sweep.jobs) : std::max(1u, std::thread::hardware_concurrency());
  ProgressLine progress(IsTerminal(stderr));
  plan.progress = [&progress](std::size_t done, std::size_t total) { progress.Show(done, total); };
  const auto start = std::chrono::steady_clock::now();
  const SweepResult sweep_result = RunSweep(scenarios, plan);
  const std::vector<SweepRun>& runs = sweep_result.runs;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  progress.Clear();

  // A run that could not be played: its scenario's fault once for all its seeds.
  int failed = kExitOk;
  std::set<std::string> told;
  for (const SweepRun& run : runs) {
    if (run.error.empty()) continue;
    if (told.insert(run.error).second) {
      std::cerr << (run.scenario_fault ? "" : "pellam sim: ") << ShownText(run.error) << "\n";
    }
    if (failed != kExitLibrary) failed = run.scenario_fault ? kExitUsage : kExitLibrary;
  }
  if (failed != kExitOk) return failed;

  std::vector<ScenarioTally> tallies = TallySweep(scenarios, runs, duration);
  if (saved) CompareWithSaved(*saved, tallies);
  SweepHeading heading;
  heading.seeds = *seeds;
  heading.duration = WholeFrames(duration);
  if (duration == 0 && std::all_of(scenarios.begin(), scenarios.end(),
                                   [&](const Scenario& s) { return s.duration == scenarios.front().duration; })) {
    heading.duration = WholeFrames(scenarios.front().duration);
  }
  heading.jobs = sweep_result.threads;
  heading.wall_seconds = wall;
  heading.baseline = sweep.compare;
  std::cout << (json ? DumpLine(SweepDocument(heading, tallies)) + "\n" : SweepText(heading, tallies));
  return kExitOk;
}

}  // namespace pellam::sim
