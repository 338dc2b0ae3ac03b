#include "paths/Picture.h"

#include <filesystem>
#include <string>

#include "paths/Tree.h"
#include "paths/Workbench.h"
#include "pellam/Files.h"

namespace pellam::paths {
namespace {

drawing::MapPoint At(TPoint p) { return drawing::MapPoint{p.X, p.Y}; }

// Keeps the order of the points, which is the order a route is walked in.
std::vector<drawing::MapPoint> AtAll(const std::vector<TPoint>& points) {
  std::vector<drawing::MapPoint> out;
  for (const TPoint& p : points) out.push_back(At(p));
  return out;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

drawing::Map MapOfPathFile(const PathFileInput& input, const ShowOptions& options) {
  const Tree tree = AnalyseTree(input.edges);
  Workbench bench(options.zone ? *options.zone : input.zone_of_name);
  bench.SetEdges(EdgesOf(input.edges));

  drawing::Map map;
  map.title = cli::FileNameOf(input.file);
  if (bench.zone() != 0) map.title += " (" + bench.ZoneLabel() + ")";
  std::string shape =
      Count(input.edges.size(), "edge", "edges") + ", " + Count(tree.points.size(), "point", "points") + ", " +
      (tree.pieces.size() == 1 ? std::string("one piece") : Count(tree.pieces.size(), "piece", "pieces"));
  map.notes.push_back(shape);

  for (std::size_t i = 0; i < input.edges.size(); ++i) {
    const FileEdge& e = input.edges[i];
    map.edges.push_back(drawing::MapEdge{At({e.edge.X1, e.edge.Y1}), At({e.edge.X2, e.edge.Y2}),
                                         tree.piece_of[static_cast<std::size_t>(tree.start_of[i])], !e.seen});
  }
  map.points = AtAll(tree.points);
  for (const DeadEnd& d : DeadEnds(tree)) map.dead_ends.push_back(At(tree.points[static_cast<std::size_t>(d.point)]));
  for (std::size_t p = 0; p < tree.pieces.size(); ++p) {
    const Piece& piece = tree.pieces[p];
    map.pieces.push_back("piece " + std::to_string(p + 1) + ": " +
                         Count(static_cast<std::size_t>(piece.edges), "edge", "edges") + " from slot " +
                         std::to_string(piece.first_slot));
  }

  if (bench.zone() == 0) {
    map.notes.push_back("no zone: the file name gives none and no --zone is given, so no circuit is drawn");
  }
  for (CircuitBand& band : bench.CircuitBands()) {
    if (options.level && (*options.level < band.min_level || *options.level > band.max_level)) continue;
    const auto circuit = static_cast<int32_t>(map.circuits.size());
    map.circuits.push_back(band.name);
    const auto& w = band.waypoints;
    for (std::size_t i = 0; i < w.size(); ++i) {
      map.waypoints.push_back(drawing::Waypoint{At(w[i]), static_cast<int32_t>(i + 1), circuit});
      if (w.size() < 2) continue;
      const Route route = bench.FindRoute(w[i], w[(i + 1) % w.size()]);
      map.routes.push_back(
          drawing::MapRoute{route.found ? drawing::MapRoute::Kind::kCircuitLeg : drawing::MapRoute::Kind::kStraight,
                            AtAll(route.points), ""});
    }
  }

  for (const auto& [from, to] : options.routes) {
    const Route route = bench.FindRoute(from, to);
    map.routes.push_back(
        drawing::MapRoute{route.found ? drawing::MapRoute::Kind::kAsked : drawing::MapRoute::Kind::kStraight,
                          AtAll(route.points),
                          "route " + PointText(from) + " to " + PointText(to) + ": " +
                              std::to_string(static_cast<int64_t>(route.length)) + " units" +
                              (route.found ? "" : ", straight: no route along the tree")});
  }
  map.walk = options.walk;
  return map;
}

}  // namespace pellam::paths
