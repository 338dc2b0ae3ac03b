#include "sim/SweepCompare.h"

#include <cmath>

#include "pellam/Files.h"
#include "pellam/Json.h"

namespace pellam::sim {
namespace {

// Longer than any sweep runs (--hours stops at 999999999), short enough for whole milliseconds.
constexpr double kMostSeconds = 1e13;

const SavedSweep::ScenarioRuns* Find(const SavedSweep& saved, const std::string& scenario) {
  for (const SavedSweep::ScenarioRuns& s : saved.scenarios) {
    if (s.scenario == scenario) return &s;
  }
  const SavedSweep::ScenarioRuns* by_name = nullptr;
  for (const SavedSweep::ScenarioRuns& s : saved.scenarios) {
    if (cli::FileNameOf(s.scenario) != cli::FileNameOf(scenario)) continue;
    if (by_name != nullptr) return nullptr;  // two of that name: neither is meant more than the other
    by_name = &s;
  }
  return by_name;
}

}  // namespace

std::optional<SavedSweep> ReadSavedSweep(const std::string& text, std::string* error) {
  const cli::Json doc = cli::Json::parse(text, nullptr, false);
  const auto fail = [&](const std::string& why) -> std::optional<SavedSweep> {
    *error = "not the --json output of a sweep (" + why + ")";
    return std::nullopt;
  };
  if (doc.is_discarded()) return fail("not JSON");
  if (!doc.is_object() || !doc.contains("scenarios") || !doc["scenarios"].is_array()) {
    return fail("no \"scenarios\" list");
  }
  SavedSweep saved;
  for (const cli::Json& s : doc["scenarios"]) {
    if (!s.is_object() || !s.contains("scenario") || !s["scenario"].is_string() || !s.contains("runs") ||
        !s["runs"].is_array()) {
      return fail("a scenario without its \"scenario\" name or its \"runs\"");
    }
    SavedSweep::ScenarioRuns runs;
    runs.scenario = s["scenario"].get<std::string>();
    for (const cli::Json& r : s["runs"]) {
      const bool whole = r.is_object() && r.contains("seed") && r["seed"].is_number_unsigned() && r.contains("kills") &&
                         r["kills"].is_number_integer() && r.contains("deaths") && r["deaths"].is_number_integer() &&
                         r.contains("simulated_seconds") && r["simulated_seconds"].is_number();
      if (!whole) return fail("a run of " + runs.scenario + " without its seed, kills, deaths or simulated_seconds");
      SavedSweep::Run run;
      const double seconds = r["simulated_seconds"].get<double>();
      if (!(seconds > 0)) return fail("a run of " + runs.scenario + " that lasted no time");
      if (!(seconds < kMostSeconds)) return fail("a run of " + runs.scenario + " that lasted too long");
      // Tenths of a second in the document: as milliseconds they are whole again (16.1 s is 16100 ms).
      run.simulated_ms = std::llround(seconds * 1000);
      run.kills_per_hour = KillsPerHour(r["kills"].get<int>(), run.simulated_ms);
      run.deaths = r["deaths"].get<int>();
      runs.by_seed[r["seed"].get<uint64_t>()] = run;
    }
    saved.scenarios.push_back(std::move(runs));
  }
  return saved;
}

void CompareWithSaved(const SavedSweep& saved, std::vector<ScenarioTally>& tallies) {
  for (ScenarioTally& t : tallies) {
    SweepChange change;
    const SavedSweep::ScenarioRuns* then = Find(saved, t.scenario);
    change.found = then != nullptr;
    if (then != nullptr) {
      std::vector<double> now_kills, then_kills;
      for (const SweepRun* run : t.runs) {
        const auto it = then->by_seed.find(run->seed);
        if (it == then->by_seed.end()) continue;
        ++change.common_seeds;
        now_kills.push_back(KillsPerHour(run->summary));
        then_kills.push_back(it->second.kills_per_hour);
        change.deaths += run->summary.deaths - it->second.deaths;
        change.other_length = change.other_length || it->second.simulated_ms != run->summary.simulated_ms;
      }
      change.kills_per_hour_median = Median(now_kills) - Median(then_kills);
    }
    t.change = change;
  }
}

}  // namespace pellam::sim
