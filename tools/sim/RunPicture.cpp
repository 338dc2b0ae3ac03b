#include "sim/RunPicture.h"

#include <algorithm>
#include <filesystem>

#include "paths/PathFileInput.h"
#include "paths/Picture.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"
#include "sim/Report.h"
#include "sim/Timeline.h"
#include "sim/world/DeathCauses.h"
#include "sim/world/Plane.h"
#include "support/Text.h"

namespace pellam::sim {
namespace {

drawing::MapPoint At(Point p) { return {Whole(p.x), Whole(p.y)}; }

// The power kinds' colours, in the profile record's numbering.
const char* PowerColour(int kind) {
  static const char* const kColours[] = {"#1f77b4", "#d62728", "#ff7f0e", "#bcbd22"};
  // A kind outside 0 to 3 gets the first colour instead of reading past the table.
  return kind >= 0 && kind < 4 ? kColours[kind] : kColours[0];
}

// A maximum of zero gives an empty bar instead of a division by zero.
double Share(double value, double max) { return max > 0 ? value / max : 0; }

}  // namespace

void RunPicture::OnEvent(const Event& e) {
  switch (e.kind) {
    case EventKind::kPosition:
      walk_.push_back({At(e.at), e.t, e.vitals.combat, e.vitals.dead, e.vitals.ghost, {}});
      samples_.push_back({e.t, e.vitals});
      break;
    // Her steps at the moments that move or change her: where she fell, the
    // graveyard, and her body again.
    case EventKind::kDeath:
      walk_.push_back({At(e.at), e.t, false, true, false, e.death ? DeathCauseName(e.death->cause) : ""});
      break;
    case EventKind::kRelease: walk_.push_back({At(e.at), e.t, false, true, true, {}}); break;
    case EventKind::kResurrection: walk_.push_back({At(e.at), e.t, false, false, false, {}}); break;
    case EventKind::kFight: marks_.push_back({drawing::MapMark::Kind::kFight, At(e.at)}); break;
    case EventKind::kKill: marks_.push_back({drawing::MapMark::Kind::kKill, At(e.at)}); break;
    case EventKind::kStuckRecovery: marks_.push_back({drawing::MapMark::Kind::kStuck, At(e.at)}); break;
    default: break;
  }
}

std::string RunPicture::Svg(const Scenario& s, uint64_t seed, const Summary& summary, int32_t zone,
                            const std::string& path_file) const {
  paths::ShowOptions options;
  options.zone = zone;
  options.level = s.character.level;
  options.walk = walk_;
  const std::string file_name = "PathFile" + std::to_string(zone) + ".txt";
  const paths::PathFileInput input = paths::ParsePathFile(file_name, SplitLines(path_file), false);
  drawing::Map map = paths::MapOfPathFile(input, options);

  map.title = s.title.empty() ? s.file : s.title;
  map.notes.insert(map.notes.begin(), cli::FileNameOf(s.file) + ", seed " + std::to_string(seed) + ", " +
                                          Clock(summary.simulated_ms) + " simulated: " + std::to_string(summary.kills) +
                                          " kills, " + std::to_string(summary.deaths) + " deaths, " +
                                          std::to_string(summary.stuck_recoveries) + " stuck recoveries");
  if (path_file.empty()) map.notes.push_back("the scenario gives no path file for its zone: no tree is drawn");
  for (const Segment& w : s.world.obstacles) map.walls.push_back({At(w.a), At(w.b)});
  map.marks = marks_;

  drawing::Chart chart;
  chart.title = cli::Cp1252ToUtf8Text(s.character.name) + ": health and power over time";
  chart.end_ms = summary.simulated_ms;
  drawing::ChartLine health{"health", "#2ca02c", {}};
  std::vector<drawing::ChartLine> power;  // one line per kind, broken where another kind holds
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const Sample& at = samples_[i];
    const Vitals& v = at.vitals;
    health.points.emplace_back(at.t, Share(v.health, v.max_health));
    const std::string label = PowerKindName(v.power_kind);
    auto line = std::find_if(power.begin(), power.end(), [&](const drawing::ChartLine& l) { return l.label == label; });
    if (line == power.end()) {
      power.push_back({label, PowerColour(v.power_kind), {}});
      line = power.end() - 1;
    }
    if (i > 0 && samples_[i - 1].vitals.power_kind != v.power_kind) {
      for (drawing::ChartLine& other : power) {
        if (&other != &*line) other.points.emplace_back(at.t, -1);
      }
    }
    line->points.emplace_back(at.t, Share(v.power, v.max_power));
    // The shaded stretches: from a sample in the state to the next sample.
    const Ms until = i + 1 < samples_.size() ? samples_[i + 1].t : summary.simulated_ms;
    if (v.combat || v.dead) {
      if (!chart.bands.empty() && chart.bands.back().to_ms == at.t && chart.bands.back().dead == v.dead) {
        chart.bands.back().to_ms = until;
      } else {
        chart.bands.push_back({at.t, until, v.dead});
      }
    }
  }
  chart.lines.push_back(std::move(health));
  for (drawing::ChartLine& l : power) chart.lines.push_back(std::move(l));
  map.charts.push_back(std::move(chart));
  return drawing::DrawSvg(map);
}

}  // namespace pellam::sim
