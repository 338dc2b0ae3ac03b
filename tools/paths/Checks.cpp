#include "paths/Checks.h"

#include <cmath>
#include <limits>
#include <string>

#include "navigation/Geometry.h"
#include "navigation/PathIndex.h"
#include "navigation/PathStore.h"
#include "paths/Mend.h"
#include "paths/Tree.h"
#include "paths/Workbench.h"
#include "support/Text.h"

namespace pellam::paths {
namespace {

using findings::Finding;
using findings::Severity;

// The bot counts a waypoint as reached within this distance, and the tree
// should come at least that close to it.
constexpr double kWaypointReach = 100.0;

std::string Units(double d) { return std::to_string(static_cast<int64_t>(d)) + " units"; }
// A length over a limit, rounded up: 300.17 units is "301 units", never the
// limit it passes.
std::string UnitsAbove(double d) { return Units(std::ceil(d)); }

std::string EdgeText(const TArete& a) { return PointText({a.X1, a.Y1}) + " -> " + PointText({a.X2, a.Y2}); }

// "waypoints 1 and 3", "waypoint 2", "waypoints 1, 2 and 4".
std::string WaypointList(const std::vector<int32_t>& numbers) {
  std::string text = numbers.size() == 1 ? "waypoint " : "waypoints ";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
    text += std::to_string(numbers[i]);
  }
  return text;
}

// The infinite default stands for "no point found" and fails any test against a reach.
struct Nearest {
  double distance = std::numeric_limits<double>::infinity();
  TPoint point;
};
Nearest NearestOf(const std::vector<TPoint>& points, TPoint p) {
  Nearest best;
  for (const TPoint& q : points) {
    const double d = PlaneDistance(p.X, p.Y, q.X, q.Y);
    // The strict comparison keeps the first of several equally near points.
    if (d < best.distance) best = Nearest{d, q};
  }
  return best;
}

class Checker {
 public:
  // Members are initialised in the order they are declared, and edges_ comes after bench_. The
  // edges are therefore handed to the workbench in the body, when both exist.
  Checker(const PathFileInput& input, const CheckOptions& options)
      : input_(input), options_(options), tree_(AnalyseTree(input.edges)), bench_(ZoneFor(input, options)) {
    edges_ = EdgesOf(input.edges);
    bench_.SetEdges(edges_);
  }

  std::vector<Finding> Run() {
    findings_ = input_.findings;
    CheckZone();
    for (const CircuitBand& band : bands_) CheckCircuit(band);
    CheckDeadEnds();
    CheckEdges();
    ReportShape();
    findings::SortForReading(findings_);
    return std::move(findings_);
  }

 private:
  void Add(Severity severity, int32_t line, const char* code, std::string message, std::string fix = "") {
    findings_.push_back(Finding{severity, input_.file, line, code, std::move(message), std::move(fix)});
  }

  void CheckZone() {
    if (options_.zone && input_.zone_of_name != 0 && *options_.zone != input_.zone_of_name) {
      Workbench named(input_.zone_of_name);
      Add(Severity::kWarning, 0, "zone-mismatch",
          "the file name is that of zone " + std::to_string(input_.zone_of_name) + " (" + named.ZoneLabel() +
              ") but --zone names zone " + std::to_string(bench_.zone()) + " (" + bench_.ZoneLabel() +
              "): the bot loads this file in " + named.ZoneLabel(),
          "check the file against its own zone, or rename it");
    }
    if (bench_.zone() == 0) {
      Add(Severity::kInfo, 0, "no-circuit",
          "no zone: the file name is not PathFile<n>.txt of a zone of the table and no --zone is "
          "given, so the circuit checks are skipped",
          "name the zone with --zone ID or --zone NAME");
      return;
    }
    for (CircuitBand& band : bench_.CircuitBands()) {
      if (options_.level && (*options_.level < band.min_level || *options_.level > band.max_level)) {
        continue;
      }
      bands_.push_back(std::move(band));
    }
  }

  void CheckCircuit(const CircuitBand& band) {
    const std::vector<TPoint>& waypoints = band.waypoints;
    const std::string& name = band.name;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
      const Nearest near = NearestOf(tree_.points, waypoints[i]);
      if (near.distance <= kWaypointReach) continue;
      Add(Severity::kError, 0, "waypoint-far",
          name + ": waypoint " + std::to_string(i + 1) + " " + PointText(waypoints[i]) + " is " +
              (tree_.points.empty()
                   ? std::string("far from a tree that has no points")
                   : Units(near.distance) + " from the nearest point of the tree " + PointText(near.point)),
          "record a path that passes within 100 units of it");
    }

    // The pieces the circuit needs: those of the points its waypoints snap to.
    if (tree_.pieces.size() > 1) {
      std::vector<std::vector<int32_t>> by_piece(tree_.pieces.size());
      const PathIndex index(edges_);
      for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const TPointDistance snap = index.Nearest(waypoints[i].X, waypoints[i].Y, 1);
        const int32_t id = tree_.Find(TPoint{snap.X, snap.Y});
        if (id < 0) continue;
        by_piece[static_cast<std::size_t>(tree_.piece_of[static_cast<std::size_t>(id)])].push_back(
            static_cast<int32_t>(i + 1));
      }
      std::vector<std::string> parts;
      for (std::size_t p = 0; p < by_piece.size(); ++p) {
        if (by_piece[p].empty()) continue;
        parts.push_back(WaypointList(by_piece[p]) + " on piece " + std::to_string(p + 1));
      }
      if (parts.size() > 1) {
        Add(Severity::kError, 0, "pieces-on-circuit",
            name + ": the circuit needs " + std::to_string(parts.size()) + " pieces of the tree, which do not meet (" +
                Join(parts, ", ") + ")",
            "join the pieces with 'pellam paths join FILE -o OUT', or record a path between them");
      }
    }

    if (waypoints.size() < 2) return;
    double round = 0;
    int32_t routed = 0;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
      const std::size_t next = (i + 1) % waypoints.size();
      const Route route = bench_.FindRoute(waypoints[i], waypoints[next]);
      if (route.found) {
        ++routed;
        round += route.length;
        continue;
      }
      Add(Severity::kError, 0, "leg-unrouted",
          name + ": the path finder finds no route along the tree from waypoint " + std::to_string(i + 1) + " " +
              PointText(waypoints[i]) + " to waypoint " + std::to_string(next + 1) + " " + PointText(waypoints[next]) +
              ": the bot walks straight for " +
              Units(PlaneDistance(waypoints[i].X, waypoints[i].Y, waypoints[next].X, waypoints[next].Y)),
          tree_.pieces.size() > 1 ? "join the pieces with 'pellam paths join FILE -o OUT', or record a "
                                    "path between the two waypoints"
                                  : "record a path between the two waypoints");
    }
    if (routed == static_cast<int32_t>(waypoints.size())) {
      Add(Severity::kInfo, 0, "circuit",
          name + ": " + std::to_string(waypoints.size()) + " waypoints, every leg routed along the tree, " +
              Units(round) + " a round");
    }
  }

  void CheckDeadEnds() {
    std::vector<TPoint> waypoints;
    for (const CircuitBand& band : bands_) {
      waypoints.insert(waypoints.end(), band.waypoints.begin(), band.waypoints.end());
    }
    for (const DeadEnd& end : DeadEnds(tree_)) {
      const TPoint p = tree_.points[static_cast<std::size_t>(end.point)];
      const Nearest near = NearestOf(waypoints, p);
      // A path may well end at a waypoint, so such an end is left out. Without waypoints the
      // distance is infinite and every dead end is reported.
      if (near.distance <= kWaypointReach) continue;
      Add(Severity::kWarning, end.line, "dead-end",
          "dead end at " + PointText(p) +
              (waypoints.empty() ? std::string() : ", " + Units(near.distance) + " from the nearest waypoint"),
          "extend the path to where it was going, or remove a stray edge");
    }
  }

  void CheckEdges() {
    for (const FileEdge& e : input_.edges) {
      const TArete& a = e.edge;
      const int32_t line = PathFileLineOf(e.slot);
      // In double: an edge between far coordinates is longer than an int32 holds.
      const double length = PlaneDistance(a.X1, a.Y1, a.X2, a.Y2);
      if (length > options_.long_edge) {
        Add(Severity::kWarning, line, "long-edge",
            "slot " + std::to_string(e.slot) + ": the edge " + EdgeText(a) + " is " + UnitsAbove(length) +
                " long, over " + std::to_string(options_.long_edge),
            "record points in between: the bot walks it in a straight line");
      }
      const int32_t values[] = {a.X1, a.Y1, a.X2, a.Y2};
      for (int32_t f = 0; f < 4; ++f) {
        if (values[f] != 0) continue;
        Add(Severity::kWarning, line + f, "zero-coordinate",
            "slot " + std::to_string(e.slot) + ": the edge " + EdgeText(a) +
                " has a zero coordinate, which the bot takes for a missing position",
            "correct the line, or remove the slot");
        break;
      }
    }
    for (const Repeat& r : Repeats(tree_)) {
      const FileEdge& e = tree_.edges[static_cast<std::size_t>(r.edge)];
      const FileEdge& first = tree_.edges[static_cast<std::size_t>(r.earlier)];
      Add(Severity::kInfo, PathFileLineOf(e.slot), r.reversed ? "reversed-duplicate" : "duplicate-edge",
          "slot " + std::to_string(e.slot) + ": the edge " + EdgeText(e.edge) +
              (r.reversed ? " is slot " + std::to_string(first.slot) + " reversed"
                          : " repeats slot " + std::to_string(first.slot)));
    }
  }

  void ReportShape() {
    const auto& pieces = tree_.pieces;
    if (pieces.empty()) {
      Add(Severity::kInfo, 0, "pieces", "the tree has no edges");
      return;
    }
    auto describe = [](const Piece& p) {
      return std::to_string(p.edges) + (p.edges == 1 ? " edge" : " edges") + " and " + std::to_string(p.points) +
             (p.points == 1 ? " point" : " points");
    };
    if (pieces.size() == 1) {
      Add(Severity::kInfo, 0, "pieces", "the tree is one piece of " + describe(pieces[0]));
      return;
    }
    std::string list;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      list += (i ? "; " : "") + std::string("piece ") + std::to_string(i + 1) + " from slot " +
              std::to_string(pieces[i].first_slot) + ", " + describe(pieces[i]);
    }
    Add(Severity::kInfo, 0, "pieces",
        "the tree falls into " + std::to_string(pieces.size()) + " pieces that do not meet: " + list,
        "'pellam paths join FILE -o OUT' joins pieces at most " + std::to_string(kJoinWithin) + " units apart");
  }

  // These two refer to the caller's objects, which must outlive the Checker.
  const PathFileInput& input_;
  const CheckOptions& options_;
  Tree tree_;
  Workbench bench_;
  std::vector<TArete> edges_;
  std::vector<CircuitBand> bands_;
  std::vector<Finding> findings_;
};

}  // namespace

int32_t ZoneFor(const PathFileInput& input, const CheckOptions& options) {
  return options.zone ? *options.zone : input.zone_of_name;
}

// The temporary Checker lives for this one call, which suits its references and its single use of
// Run.
std::vector<Finding> CheckPathFile(const PathFileInput& input, const CheckOptions& options) {
  return Checker(input, options).Run();
}

}  // namespace pellam::paths
