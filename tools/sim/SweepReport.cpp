#include "sim/SweepReport.h"

#include <algorithm>

#include "pellam/Columns.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"
#include "pellam/ShownText.h"
#include "sim/Frame.h"
#include "sim/Report.h"
#include "sim/SeedList.h"

namespace pellam::sim {
namespace {

constexpr std::size_t kTopReasons = 5;

std::string Signed(int v) { return (v > 0 ? "+" : "") + std::to_string(v); }


// The scenario's name in the table: its file name, or the whole path where two share a file name.
std::vector<std::string> TableNames(const std::vector<ScenarioTally>& tallies) {
  std::vector<std::string> names;
  for (const ScenarioTally& t : tallies) {
    const std::string name = cli::FileNameOf(t.scenario);
    const bool shared = std::count_if(tallies.begin(), tallies.end(), [&](const ScenarioTally& other) {
                          return cli::FileNameOf(other.scenario) == name;
                        }) > 1;
    names.push_back(cli::ShownText(shared ? t.scenario : name));  // names from outside, safe for a terminal
  }
  return names;
}

// The reasons, most first; the same count goes by name.
std::vector<std::pair<std::string, int>> ByCount(const std::map<std::string, int>& counts) {
  std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

// The `limit` reasons refused most often, most first: "out of range 12, moving 3".
std::string TopReasons(const std::map<std::string, int>& why, std::size_t limit) {
  std::string out;
  const auto sorted = ByCount(why);
  for (std::size_t i = 0; i < sorted.size() && i < limit; ++i) {
    out += (out.empty() ? "" : ", ") + cli::Cp1252ToUtf8Text(sorted[i].first) + " " + std::to_string(sorted[i].second);
  }
  return out.empty() ? "none" : out;
}

}  // namespace

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double KillsPerHour(int kills, Ms simulated_ms) {
  return simulated_ms > 0 ? static_cast<double>(kills) * 3600000.0 / static_cast<double>(simulated_ms) : 0;
}

double KillsPerHour(const Summary& s) { return KillsPerHour(s.kills, s.simulated_ms); }

std::vector<ScenarioTally> TallySweep(const std::vector<Scenario>& scenarios, const std::vector<SweepRun>& runs,
                                      Ms duration_or_zero) {
  std::vector<ScenarioTally> tallies(scenarios.size());
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    tallies[i].scenario = scenarios[i].file;
    tallies[i].title = scenarios[i].title;
    tallies[i].simulated_ms = WholeFrames(duration_or_zero > 0 ? duration_or_zero : scenarios[i].duration);
  }
  for (const SweepRun& run : runs) {
    ScenarioTally& t = tallies[run.scenario];
    const Summary& s = run.summary;
    t.runs.push_back(&run);
    t.deaths += s.deaths;
    t.seeds_with_deaths += s.deaths > 0;
    t.resurrections += s.resurrections;
    t.stuck_recoveries += s.stuck_recoveries;
    t.unreadable_orders += s.unreadable_orders;
    t.message_boxes += s.message_boxes;
    t.longest_idle = std::max(t.longest_idle, s.longest_idle);
    for (std::size_t c = 0; c < kDeathCauseCount; ++c) t.deaths_by_cause[c] += s.deaths_by_cause[c];
    for (const auto& [why, n] : s.refused_why) t.refused_why[why] += n;
    t.wall_seconds += run.wall_seconds;
  }
  for (ScenarioTally& t : tallies) {
    std::vector<double> kills;
    for (const SweepRun* run : t.runs) kills.push_back(KillsPerHour(run->summary));
    if (kills.empty()) continue;
    t.kills_min = *std::min_element(kills.begin(), kills.end());
    t.kills_max = *std::max_element(kills.begin(), kills.end());
    t.kills_median = Median(kills);
  }
  return tallies;
}

std::string SweepText(const SweepHeading& h, const std::vector<ScenarioTally>& tallies) {
  const std::size_t runs = tallies.size() * h.seeds.size();
  std::string out = std::to_string(tallies.size()) + (tallies.size() == 1 ? " scenario" : " scenarios") + ", seeds " +
                    SeedListText(h.seeds) + ", " +
                    (h.duration > 0 ? Clock(h.duration) + " simulated each" : "each for its own duration") + ": " +
                    std::to_string(runs) + (runs == 1 ? " run" : " runs") + " in " + OneDecimal(h.wall_seconds) +
                    " s with " + std::to_string(h.jobs) + (h.jobs == 1 ? " job" : " jobs") + "\n";
  if (!h.baseline.empty()) out += "compared with " + cli::ShownText(h.baseline) + ", over the seeds both ran\n";
  out += "\n";

  const bool compare = !h.baseline.empty();
  const std::vector<std::string> names = TableNames(tallies);
  cli::Columns table;
  std::vector<std::string> header = {"scenario", "kills/h min", "median", "max"};
  if (compare) header.push_back("change");
  for (const char* column : {"deaths", "seeds"}) header.push_back(column);
  if (compare) header.push_back("change");
  for (const char* column : {"resurrections", "longest idle", "stuck", "unreadable", "boxes", "wall"}) {
    header.push_back(column);
  }
  for (std::size_t c = 1; c < header.size(); ++c) table.AlignRight(c);
  table.Row(header);
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    const ScenarioTally& t = tallies[i];
    std::vector<std::string> row = {names[i], OneDecimal(t.kills_min), OneDecimal(t.kills_median),
                                    OneDecimal(t.kills_max)};
    const auto change = [&](bool kills) -> std::string {
      if (!t.change || !t.change->found) return "new";
      if (t.change->common_seeds == 0) return "none";
      return kills ? OneDecimal(t.change->kills_per_hour_median, true) : Signed(t.change->deaths);
    };
    if (compare) row.push_back(change(true));
    row.push_back(std::to_string(t.deaths));
    row.push_back(std::to_string(t.seeds_with_deaths));
    if (compare) row.push_back(change(false));
    row.push_back(std::to_string(t.resurrections));
    row.push_back(Seconds(t.longest_idle));
    row.push_back(std::to_string(t.stuck_recoveries));
    row.push_back(std::to_string(t.unreadable_orders));
    row.push_back(std::to_string(t.message_boxes));
    row.push_back(OneDecimal(t.wall_seconds) + " s");
    table.Row(row);
  }
  out += table.Text();
  out += "\nkills/h: kills per simulated hour over the seeds; seeds: the seeds with a death;"
         " longest idle: the longest of any run;\nstuck: stuck recoveries; unreadable: unreadable orders;"
         " boxes: message boxes; wall: the runs' own time, added up\n";
  if (compare) {
    out += "change: the median's change in kills per hour, and the change in deaths, against the saved sweep\n"
           "  (new: the saved sweep lacks the scenario; none: it ran none of these seeds)\n";
    for (std::size_t i = 0; i < tallies.size(); ++i) {
      if (tallies[i].change && tallies[i].change->other_length) {
        out += names[i] + ": the saved sweep ran some of these seeds for another time; deaths compare unlike runs\n";
      }
    }
  }

  cli::Columns causes;
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    if (tallies[i].deaths > 0) causes.Row({"  " + names[i], DeathCausesText(tallies[i].deaths_by_cause)});
  }
  out += "\ndeaths by cause:";
  const std::string died = causes.Text();
  out += died.empty() ? " none\n" : "\n" + died;

  cli::Columns refused;
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    refused.Row({"  " + names[i], TopReasons(tallies[i].refused_why, kTopReasons)});
  }
  out +=
      "\ncasts refused by the game, the " + std::to_string(kTopReasons) + " most frequent reasons:\n" + refused.Text();
  return out;
}

cli::Json SweepDocument(const SweepHeading& h, const std::vector<ScenarioTally>& tallies) {
  cli::Json doc;
  doc["seeds"] = h.seeds;
  cli::Json scenarios = cli::Json::array();
  for (const ScenarioTally& t : tallies) {
    cli::Json j;
    j["scenario"] = t.scenario;
    j["title"] = t.title;
    j["simulated_seconds"] = SecondsValue(t.simulated_ms);
    j["kills_per_hour"] = {{"min", Tenths(t.kills_min)},
                           {"median", Tenths(t.kills_median)},
                           {"max", Tenths(t.kills_max)}};
    j["deaths"] = t.deaths;
    j["seeds_with_deaths"] = t.seeds_with_deaths;
    j["deaths_by_cause"] = DeathCausesJson(t.deaths_by_cause);
    j["resurrections"] = t.resurrections;
    j["longest_idle_seconds"] = SecondsValue(t.longest_idle);
    j["stuck_recoveries"] = t.stuck_recoveries;
    cli::Json why = cli::Json::object();
    for (const auto& [reason, n] : ByCount(t.refused_why)) why[cli::Cp1252ToUtf8Text(reason)] = n;
    j["refused_casts_by_reason"] = std::move(why);
    j["unreadable_orders"] = t.unreadable_orders;
    j["message_boxes"] = t.message_boxes;
    if (t.change) {
      cli::Json c = nullptr;
      if (t.change->found) {
        c = cli::Json::object();
        c["common_seeds"] = t.change->common_seeds;
        c["kills_per_hour_median"] = Tenths(t.change->kills_per_hour_median);
        c["deaths"] = t.change->deaths;
        c["other_length"] = t.change->other_length;
      }
      j["against_baseline"] = std::move(c);
    }
    cli::Json runs = cli::Json::array();
    for (const SweepRun* run : t.runs) runs.push_back(SummaryObject(run->seed, run->summary));
    j["runs"] = std::move(runs);
    scenarios.push_back(std::move(j));
  }
  doc["scenarios"] = std::move(scenarios);
  doc["wall_seconds"] = Tenths(h.wall_seconds);
  return doc;
}

}  // namespace pellam::sim
