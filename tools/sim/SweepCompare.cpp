#include "sim/SweepCompare.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "pellam/Files.h"
#include "pellam/Json.h"

namespace pellam::sim {
namespace {

// Longer than any sweep runs (--hours stops at 999999999), short enough for whole milliseconds.
constexpr double kMostSeconds = 1e13;
constexpr int64_t kMostCount = std::numeric_limits<int>::max();
constexpr std::string_view kParseError = "parse error ";

// A count of kills or deaths as a run writes it: a whole number that an int holds.
bool CountIn(const cli::Json& j) {
  return j.is_number_unsigned() && j.get<uint64_t>() <= static_cast<uint64_t>(kMostCount);
}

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
  const auto fail = [&](const std::string& why) -> std::optional<SavedSweep> {
    *error = "not the --json output of a sweep (" + why + ")";
    return std::nullopt;
  };
  cli::Json doc;
  try {
    doc = cli::Json::parse(text);
  } catch (const cli::Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ...": where, and why.
    const std::string what = e.what();
    const std::size_t at = what.find(kParseError);
    return fail("not JSON: " + (at == std::string::npos ? what : what.substr(at + kParseError.size())));
  }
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
    std::size_t index = 0;
    for (const cli::Json& r : s["runs"]) {
      const std::string which = "run " + std::to_string(++index) + " of " + runs.scenario;
      const bool whole = r.is_object() && r.contains("seed") && r["seed"].is_number_unsigned() && r.contains("kills") &&
                         r["kills"].is_number_integer() && r.contains("deaths") && r["deaths"].is_number_integer() &&
                         r.contains("simulated_seconds") && r["simulated_seconds"].is_number();
      if (!whole) return fail(which + " without its seed, kills, deaths or simulated_seconds");
      for (const char* count : {"kills", "deaths"}) {
        if (!CountIn(r[count])) {
          return fail(which + ": " + count + " is no count from 0 to " + std::to_string(kMostCount));
        }
      }
      SavedSweep::Run run;
      const double seconds = r["simulated_seconds"].get<double>();
      if (!(seconds > 0)) return fail(which + " lasted no time");
      if (!(seconds < kMostSeconds)) return fail(which + " lasted too long");
      // Tenths of a second in the document: as milliseconds they are whole again (16.1 s is 16100 ms).
      run.simulated_ms = std::llround(seconds * 1000);
      run.kills_per_hour = KillsPerHour(r["kills"].get<int>(), run.simulated_ms);
      run.deaths = r["deaths"].get<int>();
      const uint64_t seed = r["seed"].get<uint64_t>();
      if (!runs.by_seed.emplace(seed, run).second) {
        return fail(which + ": seed " + std::to_string(seed) + " ran twice there");
      }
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
