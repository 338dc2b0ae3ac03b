#pragma once
// The library on an engine of the workbench's own, over a manual platform:
// the edges sit in a zone's slots as a load leaves them, routes come from the
// library's path finder, circuits from its farming-circuit table and files
// from its path-file writer. So what the workbench shows is what the bot does.
//
// The engine's logs stay in memory: the platform writes no file but the one
// the workbench is asked to write.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/Tooling.h"
#include "pellam/ToolPlatform.h"

namespace pellam::paths {

// One row of the zone's circuit table: the waypoints for a range of levels.
struct CircuitBand {
  int32_t min_level = 0;
  int32_t max_level = 0;   // kTopLevel: no upper bound
  bool any_level = false;  // one circuit for every level
  std::vector<TPoint> waypoints;
  std::string name;  // UTF-8: "Tanaris, levels 46 and up"
};

struct Route {
  std::vector<TPoint> points;  // the start position, the route's points, the goal position
  bool found = false;          // false: the bot would walk straight from start to goal
  double length = 0;           // along the points
};

class Workbench {
 public:
  // The highest level the circuits are probed at; bands reaching it have no upper bound.
  static constexpr int32_t kTopLevel = 255;

  // `zone`: a zone of the table, or 0 when the tree belongs to no known zone
  // (its edges are then searched in a table of their own, without circuits).
  explicit Workbench(int32_t zone);
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  int32_t zone() const { return zone_; }
  // The zone's name in UTF-8; empty without a zone.
  std::string ZoneLabel() const;

  // Puts edges into the zone's slots 1, 2, ... (at most 500), as a load leaves them.
  void SetEdges(const std::vector<TArete>& edges);

  // The route the bot's path finder takes from one position to another.
  Route FindRoute(TPoint from, TPoint to);

  // The zone's circuits, one per level band, lowest levels first; empty
  // without a zone. Each is what the bot loads for a character of its levels.
  std::vector<CircuitBand> CircuitBands();

  // The slots as the library's path-file writer writes them.
  std::string FileText() const;
  // Writes FileText() to `path` through the library's writer.
  FileResult<> WriteFile(const std::string& path);

 private:
  // A manual platform that writes only the files it is told to.
  class QuietPlatform : public cli::ToolPlatform {
   public:
    FileResult<> WriteFile(const std::string& path, std::string_view bytes) override;
    std::set<std::string> writable;
  };

  std::vector<TPoint> CircuitAt(int32_t level);

  QuietPlatform platform_;
  ToolEngine engine_;
  int32_t zone_ = 0;
  int32_t table_zone_ = 1;  // the slots in use
};

// The length of a walk through the points, in map units.
double WalkLength(const std::vector<TPoint>& points);

}  // namespace pellam::paths
