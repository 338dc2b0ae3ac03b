#include "sim/Sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "sim/Simulator.h"
#include "sim/scenario/ScenarioError.h"

namespace pellam::sim {
namespace {

void Play(const Scenario& scenario, const SweepPlan& plan, SweepRun& run) {
  const auto start = std::chrono::steady_clock::now();
  try {
    SimOptions options;
    options.seed = run.seed;
    options.duration = plan.duration.value_or(scenario.duration);
    Simulator simulator(scenario, options);
    run.summary = simulator.Run();
  } catch (const ScenarioError& e) {
    run.error = e.message();
    run.scenario_fault = true;
  } catch (const std::exception& e) {
    run.error = scenario.file + ": " + e.what();
  } catch (...) {
    run.error = scenario.file + ": the run failed";
  }
  run.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SweepResult RunSweep(const std::vector<Scenario>& scenarios, const SweepPlan& plan) {
  SweepResult result;
  std::vector<SweepRun>& runs = result.runs;
  for (std::size_t s = 0; s < scenarios.size(); ++s) {
    for (const uint64_t seed : plan.seeds) {
      SweepRun run;
      run.scenario = s;
      run.seed = seed;
      runs.push_back(std::move(run));
    }
  }
  // Each thread takes the next run not yet taken and writes only its own slot.
  std::atomic<std::size_t> next{0};
  std::mutex progress_lock;
  std::size_t done = 0;
  auto worker = [&] {
    for (std::size_t i = next++; i < runs.size(); i = next++) {
      Play(scenarios[runs[i].scenario], plan, runs[i]);
      const std::lock_guard<std::mutex> lock(progress_lock);
      ++done;
      if (plan.progress) plan.progress(done, runs.size());
    }
  };
  const std::size_t threads = std::clamp<std::size_t>(plan.jobs, 1, std::max<std::size_t>(runs.size(), 1));
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      pool.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // the system gives no more threads: fewer do the work
    }
  }
  result.threads = static_cast<unsigned>(pool.size()) + 1;
  worker();  // this thread works too
  for (std::thread& t : pool) t.join();
  return result;
}

}  // namespace pellam::sim
