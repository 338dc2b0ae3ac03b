#pragma once
// A sweep against a saved one (the --json output of an earlier sweep): per
// scenario, the change in kills per hour and in deaths over the seeds both
// ran, so that a change to the library is judged in one command.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/SweepReport.h"

namespace pellam::sim {

struct SavedSweep {
  struct Run {
    double kills_per_hour = 0;
    int deaths = 0;
    Ms simulated_ms = 0;  // the saved seconds, read once as whole milliseconds
  };
  struct ScenarioRuns {
    std::string scenario;  // as it was named then
    std::map<uint64_t, Run> by_seed;
  };
  std::vector<ScenarioRuns> scenarios;
};

// The saved sweep of a document's text; nullopt with `error` when it is not one.
std::optional<SavedSweep> ReadSavedSweep(const std::string& text, std::string* error);

// Sets each tally's change against the saved sweep. A scenario is found by
// the name it was given, else by its file name when one saved scenario alone
// has that name.
void CompareWithSaved(const SavedSweep& saved, std::vector<ScenarioTally>& tallies);

}  // namespace pellam::sim
