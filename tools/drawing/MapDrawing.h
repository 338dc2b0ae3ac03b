#pragma once
// A map of one zone as a stand-alone SVG picture, in layers: the edges of a
// path tree with their direction and the colour of their piece, its points
// and dead ends, the farming circuit's waypoints, routes over the tree, and a
// walked trajectory with its fights and deaths. A scale, the map coordinates
// at the corners and a legend come with it.
//
// Map y grows downward, as on the game's map, so the picture needs no flip.
// The output depends only on the map given: the same map gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace pellam::drawing {

struct MapPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct MapEdge {
  MapPoint from, to;
  int32_t piece = 0;       // 0-based; picks the colour
  bool recovered = false;  // read past what the bot loads: drawn dashed
};

struct Waypoint {
  MapPoint at;
  int32_t number = 1;  // 1-based, within its circuit
  int32_t circuit = 0; // 0-based, into Map::circuits
};

struct MapRoute {
  enum class Kind {
    kCircuitLeg,  // the finder's route for a leg of the circuit
    kAsked,       // a route asked for
    kStraight,    // no route along the tree: the bot walks straight
  };
  Kind kind = Kind::kAsked;
  std::vector<MapPoint> points;
  std::string label;  // for the legend; may be empty
};

struct WalkStep {
  MapPoint at;
  int64_t t_ms = 0;
  bool combat = false;
  bool dead = false;
};

struct Map {
  std::string title;                      // UTF-8
  std::vector<std::string> notes;         // lines under the title
  std::vector<MapEdge> edges;
  std::vector<MapPoint> points;
  std::vector<MapPoint> dead_ends;
  std::vector<std::string> pieces;        // legend text per piece, by piece index
  std::vector<std::string> circuits;      // name per circuit, by circuit index
  std::vector<Waypoint> waypoints;
  double waypoint_reach = 100;            // drawn as a circle around each waypoint
  std::vector<MapRoute> routes;
  std::vector<WalkStep> walk;
};

std::string DrawSvg(const Map& map);

// The colour of a piece: distinct for the first pieces, then repeating.
std::string PieceColour(int32_t piece);

}  // namespace pellam::drawing
