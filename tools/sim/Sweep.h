#pragma once
// A sweep: every scenario played for every seed. Each run has a simulator of
// its own (its own library engine, platform, world and random numbers) and
// shares nothing with the others but the scenarios, which it only reads; so
// the runs go on threads of their own, several at a time, and a run's
// figures are the same whatever runs beside it and however many at once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/Stats.h"
#include "sim/scenario/Scenario.h"

namespace pellam::sim {

struct SweepRun {
  std::size_t scenario = 0;  // index into the sweep's scenarios
  uint64_t seed = 0;
  Summary summary;
  double wall_seconds = 0;
  std::string error;            // why the run could not be played; empty when it was
  bool scenario_fault = false;  // the error is the scenario's (file, line, field)
};

struct SweepPlan {
  std::vector<uint64_t> seeds;
  std::optional<Ms> duration;  // none: each scenario's own
  unsigned jobs = 1;           // runs at a time
  // Told, under a lock, each time a run ends: how many have ended, of how many.
  std::function<void(std::size_t done, std::size_t total)> progress;
};

struct SweepResult {
  // Every scenario's runs for every seed, scenario by scenario and seed by
  // seed in the plan's order, whatever order they ended in.
  std::vector<SweepRun> runs;
  // The threads that played them: the plan's jobs, or fewer where there were
  // fewer runs or the system gave no more threads.
  unsigned threads = 1;
};

SweepResult RunSweep(const std::vector<Scenario>& scenarios, const SweepPlan& plan);

}  // namespace pellam::sim
