#include "paths/Workbench.h"

#include "model/Zones.h"
#include "navigation/Geometry.h"
#include "navigation/PathStore.h"
#include "pellam/Cp1252Text.h"

namespace pellam::paths {

FileResult<> Workbench::QuietPlatform::WriteFile(const std::string& path, std::string_view bytes) {
  if (writable.count(path) == 0) return Done{};  // the engine's logs
  return ToolPlatform::WriteFile(path, bytes);
}

Workbench::Workbench(int32_t zone) : engine_(platform_), zone_(ZoneName(zone).empty() ? 0 : zone) {
  // The tree of no known zone sits in zone 1's slots: the player stands in
  // that zone so that the finder snaps to them, but no circuit is asked for.
  table_zone_ = zone_ != 0 ? zone_ : 1;
  engine_.StagePlayer(ZoneName(table_zone_));
}

std::string Workbench::ZoneLabel() const { return zone_ != 0 ? cli::Cp1252ToUtf8Text(ZoneName(zone_)) : std::string(); }

void Workbench::SetEdges(const std::vector<TArete>& edges) { engine_.SetZoneEdges(table_zone_, edges); }

Route Workbench::FindRoute(TPoint from, TPoint to) {
  engine_.PlacePlayer(from.X, from.Y);
  Route route;
  route.points = engine_.BuildPath(from, to, table_zone_);
  // A route has the snapped start and goal between the two positions; the
  // finder gives the two positions alone when the tree does not join them
  // (and shows its loop report, which the platform keeps to itself).
  route.found = route.points.size() >= 3;
  platform_.message_boxes.clear();
  route.length = WalkLength(route.points);
  return route;
}

std::vector<TPoint> Workbench::CircuitAt(int32_t level) {
  engine_.SetPlayerLevel(level);
  return engine_.LoadCircuit();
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
      band.name = zone + ", levels " + std::to_string(band.min_level) + " to " + std::to_string(band.max_level);
    }
  }
  return bands;
}

std::string Workbench::FileText() const { return engine_.PathFileText(table_zone_); }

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
