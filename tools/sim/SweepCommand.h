#pragma once
// `pellam sim SCENARIO... --seeds 1-20 [--jobs N] [--json] [--compare SAVED.json]`:
// every scenario for every seed, summed up in one table or one document.
#include <memory>
#include <string>
#include <vector>

#include "pellam/Command.h"

namespace pellam::sim {

struct SweepArgs {
  std::string seeds;
  bool seeds_given = false;
  int jobs = 0;  // runs at a time; without --jobs, one for each of the machine's cores
  bool jobs_given = false;
  std::string compare;  // a saved sweep's --json output
};

// Adds --seeds, --jobs and --compare to the sim command.
void AddSweepOptions(CLI::App& sim, const std::shared_ptr<SweepArgs>& sweep);

// Whether the command line asks for a sweep rather than one run.
bool SweepAsked(const SweepArgs& sweep, std::size_t scenarios);

// Runs the sweep. `hours` as --hours gave it (empty: each scenario's own);
// `one_run_options` names the options given that belong to one run only
// (--seed, --logs, ...), a usage error in a sweep.
int RunSweepCommand(const SweepArgs& sweep, const std::vector<std::string>& scenarios, const std::string& hours,
                    bool json, const std::vector<std::string>& one_run_options);

}  // namespace pellam::sim
