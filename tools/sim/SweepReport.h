#pragma once
// A sweep's figures, scenario by scenario, for people (one table) and for
// tools (one JSON document holding every run's summary). Nothing in either
// depends on how many runs went at once: the wall time stays out of the
// document but for its one field "wall_seconds".
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pellam/Json.h"
#include "sim/Sweep.h"
#include "sim/scenario/Scenario.h"
#include "sim/world/DeathCauses.h"

namespace pellam::sim {

// The change of one scenario against a saved sweep, over the seeds both have.
struct SweepChange {
  bool found = false;  // the saved sweep has the scenario
  std::size_t common_seeds = 0;
  double kills_per_hour_median = 0;  // this sweep's median minus the saved one's
  int deaths = 0;                    // this sweep's deaths minus the saved one's
  bool other_length = false;         // a common seed ran for another simulated time there
};

// One scenario's runs, summed up.
struct ScenarioTally {
  std::string scenario;  // as named on the command line
  std::string title;
  Ms simulated_ms = 0;  // of each run
  std::vector<const SweepRun*> runs;
  double kills_min = 0, kills_median = 0, kills_max = 0;  // per hour
  int deaths = 0, seeds_with_deaths = 0, resurrections = 0, stuck_recoveries = 0;
  int unreadable_orders = 0, message_boxes = 0;
  Ms longest_idle = 0;
  std::array<int, kDeathCauseCount> deaths_by_cause{};
  std::map<std::string, int> refused_why;
  double wall_seconds = 0;            // the runs' own, added up
  std::optional<SweepChange> change;  // with a saved sweep to compare against
};

// Kills per simulated hour, one formula for a run and a saved one alike.
double KillsPerHour(int kills, Ms simulated_ms);
double KillsPerHour(const Summary& s);
// The middle value, or the mean of the middle two; 0 for none.
double Median(std::vector<double> values);

std::vector<ScenarioTally> TallySweep(const std::vector<Scenario>& scenarios, const std::vector<SweepRun>& runs,
                                      Ms duration_or_zero);

struct SweepHeading {
  std::vector<uint64_t> seeds;
  Ms duration = 0;    // what each run simulated; 0: each scenario's own
  unsigned jobs = 1;  // the runs that went at once
  double wall_seconds = 0;
  std::string baseline;  // the saved sweep compared against; empty for none
};

// The table, the causes of death and the most frequent refusals.
std::string SweepText(const SweepHeading& heading, const std::vector<ScenarioTally>& tallies);
// The document: "seeds", "scenarios" (each with its figures and its "runs"),
// "wall_seconds".
cli::Json SweepDocument(const SweepHeading& heading, const std::vector<ScenarioTally>& tallies);

}  // namespace pellam::sim
