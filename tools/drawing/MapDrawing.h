#pragma once
// A map of one zone as a stand-alone SVG picture, in layers: walls, the
// edges of a path tree with their direction and the colour of their piece,
// its points and dead ends, the farming circuit's waypoints, routes over the
// tree, and a walked trajectory with its fights and deaths, and marks where
// things happened on it. A scale, the map coordinates at the corners and a
// legend come with it, and under the map charts of values over time.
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
  int32_t number = 1;   // 1-based, within its circuit
  int32_t circuit = 0;  // 0-based, into Map::circuits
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

// A step of a walk. A spirit's steps (her way back to the body) are drawn
// dashed, and not joined to the step before the first of them: the release
// takes the spirit to the graveyard.
struct WalkStep {
  MapPoint at;
  int64_t t_ms = 0;
  bool combat = false;
  bool dead = false;
  bool ghost = false;  // a released spirit
  std::string label;   // at a death: written beside its cross (the cause)
};

// A wall that nobody crosses.
struct MapWall {
  MapPoint from, to;
};

// Where something happened on the walk.
struct MapMark {
  enum class Kind { kFight, kKill, kStuck };
  Kind kind = Kind::kFight;
  MapPoint at;
};

// A value over time, as a share of its maximum (0 to 1); a negative value
// breaks the line there.
struct ChartLine {
  std::string label;  // for the chart's legend
  std::string colour;
  std::vector<std::pair<int64_t, double>> points;  // (t_ms, share)
};

// A stretch of time shaded on a chart: a fight, or a death.
struct ChartBand {
  int64_t from_ms = 0, to_ms = 0;
  bool dead = false;
};

struct Chart {
  std::string title;
  int64_t end_ms = 0;  // the time axis runs from 0 to here
  std::vector<ChartLine> lines;
  std::vector<ChartBand> bands;
};

struct Map {
  std::string title;               // UTF-8
  std::vector<std::string> notes;  // lines under the title
  std::vector<MapEdge> edges;
  std::vector<MapPoint> points;
  std::vector<MapPoint> dead_ends;
  std::vector<std::string> pieces;    // legend text per piece, by piece index
  std::vector<std::string> circuits;  // name per circuit, by circuit index
  std::vector<Waypoint> waypoints;
  double waypoint_reach = 100;  // drawn as a circle around each waypoint
  std::vector<MapRoute> routes;
  std::vector<WalkStep> walk;
  std::vector<MapWall> walls;
  std::vector<MapMark> marks;
  std::vector<Chart> charts;  // drawn under the map, as wide as it
  // For a page that edits the tree: every edge is drawn, zero-length ones
  // too, each carrying its index into `edges` (data-edge), and the legend's
  // rows of pieces are marked (class legend-piece).
  bool editable = false;
};

// Where the map sits on the picture: map point (x, y) is drawn at
// (X(x), Y(y)); the map's area runs from (min_x, min_y) to (max_x, max_y).
struct Placement {
  double min_x = 0, min_y = 0, max_x = 100, max_y = 100;
  double scale = 1;  // picture units per map unit
  double left = 0, top = 0;
  double X(double x) const { return left + (x - min_x) * scale; }
  double Y(double y) const { return top + (y - min_y) * scale; }
  double width() const { return (max_x - min_x) * scale; }
  double height() const { return (max_y - min_y) * scale; }
};
Placement PlaceMap(const Map& map);

std::string DrawSvg(const Map& map);

// The charts as SVG elements, from `top` down, `width` wide at `left`; sets
// `height` to the room they take.
std::string DrawCharts(const std::vector<Chart>& charts, double left, double top, double width, double* height);

// A number with one decimal, as the pictures write coordinates ("-0.0" as "0.0").
std::string SvgNumber(double v);

// The colour of a piece: distinct for the first PieceColourCount() pieces,
// then repeating. An edge's arrow is the marker arrow-N, N = piece modulo
// that count.
std::string PieceColour(int32_t piece);
int32_t PieceColourCount();

// Text from anywhere made safe inside SVG or HTML markup and its quoted
// attributes: UTF-8 (a text that is not is read as Windows-1252), control
// bytes shown as escapes, markup characters as entities.
std::string EscapeMarkup(const std::string& text);

}  // namespace pellam::drawing
