#include "paths/Workbench.h"

#include "model/Zones.h"
#include "navigation/FarmCircuit.h"
#include "navigation/Geometry.h"
#include "navigation/PathFinder.h"
#include "navigation/PathStore.h"
#include "pellam/Cp1252Text.h"

namespace pellam::paths {
namespace {

constexpr int32_t kPlayerSlot = 1;

}  // namespace

FileResult<> Workbench::QuietPlatform::WriteFile(const std::string& path, std::string_view bytes) {
  if (writable.count(path) == 0) return Done{};  // the engine's logs
  return ToolPlatform::WriteFile(path, bytes);
}

Workbench::Workbench(int32_t zone) : engine_(platform_), zone_(ZoneName(zone).empty() ? 0 : zone) {
  // The tree of no known zone sits in zone 1's slots: the player stands in
  // that zone so that the finder snaps to them, but no circuit is asked for.
  table_zone_ = zone_ != 0 ? zone_ : 1;
  engine_.world.PlayerSlot = kPlayerSlot;
  TCreature& player = *engine_.world.Player();
  player.Id = kPlayerSlot;
  player.Zone = std::string(ZoneName(table_zone_));
}

std::string Workbench::ZoneLabel() const {
  return zone_ != 0 ? cli::Cp1252ToUtf8Text(ZoneName(zone_)) : std::string();
}

void Workbench::SetEdges(const std::vector<TArete>& edges) {
  engine_.nav.PathTree.Modify(table_zone_, [&](NavigationState::ZoneEdges& slots) {
    for (auto& slot : slots) slot.reset();
    for (std::size_t i = 0; i < edges.size() && i < static_cast<std::size_t>(NavigationState::kEdgeSlots); ++i) {
      TArete edge = edges[i];
      edge.Length = WholeDistance(edge.X1, edge.Y1, edge.X2, edge.Y2);
      slots[i + 1] = edge;
    }
  });
}

Route Workbench::FindRoute(TPoint from, TPoint to) {
  TCreature& player = *engine_.world.Player();
  player.X = from.X;
  player.Y = from.Y;
  Route route;
  route.points = BuildPath(engine_, from.X, from.Y, to.X, to.Y, table_zone_);
  // A route has the snapped start and goal between the two positions; the
  // finder gives the two positions alone when the tree does not join them
  // (and shows its loop report, which the platform keeps to itself).
  route.found = route.points.size() >= 3;
  platform_.message_boxes.clear();
  route.length = WalkLength(route.points);
  return route;
}

std::vector<TPoint> Workbench::CircuitAt(int32_t level) {
  engine_.world.Player()->Level = level;
  LoadCycleFarm(engine_);
  std::vector<TPoint> points;
  for (int32_t i = 1; i <= NavigationState::kCircuitPoints; ++i) {
    const TPoint& p = engine_.nav.CycleFarm[static_cast<std::size_t>(i)];
    if (p.X == 0) break;
    points.push_back(p);
  }
  return points;
}

std::vector<CircuitBand> Workbench::CircuitBands() {
  std::vector<CircuitBand> bands;
  if (zone_ == 0) return bands;
  // The circuit table chooses by level: probing every level finds its bands.
  for (int32_t level = 0; level <= kTopLevel; ++level) {
    std::vector<TPoint> points = CircuitAt(level);
    if (!bands.empty() && bands.back().waypoints == points && bands.back().max_level == level - 1) {
      bands.back().max_level = level;
      continue;
    }
    if (points.empty()) continue;
    bands.push_back(CircuitBand{level, level, false, std::move(points), ""});
  }
  const std::string zone = ZoneLabel();
  for (CircuitBand& band : bands) {
    band.any_level = band.min_level == 0 && band.max_level == kTopLevel;
    if (band.any_level) {
      band.name = zone;
    } else if (band.min_level == 0) {
      band.name = zone + ", levels up to " + std::to_string(band.max_level);
    } else if (band.max_level == kTopLevel) {
      band.name = zone + ", levels " + std::to_string(band.min_level) + " and up";
    } else {
      band.name = zone + ", levels " + std::to_string(band.min_level) + " to " +
                  std::to_string(band.max_level);
    }
  }
  return bands;
}

std::string Workbench::FileText() const { return FormatPathFile(*engine_.nav.PathTree.Edges(table_zone_)); }

FileResult<> Workbench::WriteFile(const std::string& path) {
  platform_.writable = {path, path + ".tmp"};
  const FileResult<> result = WritePathFile(platform_, path, FileText());
  platform_.writable.clear();
  return result;
}

double WalkLength(const std::vector<TPoint>& points) {
  double length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    length += PlaneDistance(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
  }
  return length;
}

}  // namespace pellam::paths
