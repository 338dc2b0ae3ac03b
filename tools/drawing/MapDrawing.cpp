#include "drawing/MapDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "pellam/Cp1252Text.h"
#include "pellam/ShownText.h"

namespace pellam::drawing {
namespace {

// The position in this array is also the number in an arrow marker's id, so edges, their arrows
// and the legend agree as long as all of them index it the same way.
constexpr std::array<const char*, 8> kPieceColours = {"#1f77b4", "#2ca02c", "#9467bd", "#8c564b",
                                                      "#e377c2", "#17becf", "#bcbd22", "#7f7f7f"};
constexpr const char* kCircuitColour = "#ff7f0e";
constexpr const char* kWarningColour = "#d62728";
constexpr const char* kWalkColour = "#e6007e";
constexpr const char* kAskedColour = "#000000";
constexpr const char* kPointColour = "#333333";
constexpr const char* kWallColour = "#5a4a3a";
constexpr const char* kSpiritColour = "#777777";
constexpr const char* kKillColour = "#7a0019";
constexpr const char* kStuckColour = "#1f5fbf";

// The scale is chosen so that the map frame stays within these two limits; titles, notes and
// legend may still make the whole drawing wider.
constexpr double kMaxMapWidth = 900;
constexpr double kMaxMapHeight = 700;
constexpr double kMargin = 24;
constexpr double kLineHeight = 17;

std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  std::string text = buffer;
  if (text == "-0.0") text = "0.0";
  return text;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::string Whole(double v) { return std::to_string(static_cast<int64_t>(std::llround(v))); }

std::string CircuitLetter(int32_t circuit) { return std::string(1, static_cast<char>('a' + circuit % 26)); }

// Finds the extent of what is drawn and derives the frame and the scale from it. The top stays
// unset here because it depends on the notes, which PlaceMap accounts for.
Placement FrameOf(const Map& map) {
  // Starting from infinities, the first point sets all four bounds, and min_x stays above max_x
  // only if nothing was taken.
  double min_x = std::numeric_limits<double>::infinity(), min_y = min_x;
  double max_x = -min_x, max_y = -min_x;
  auto take = [&](MapPoint p, double around = 0) {
    min_x = std::min(min_x, p.x - around);
    min_y = std::min(min_y, p.y - around);
    max_x = std::max(max_x, p.x + around);
    max_y = std::max(max_y, p.y + around);
  };
  for (const MapEdge& e : map.edges) {
    take(e.from);
    take(e.to);
  }
  for (const MapPoint& p : map.points) take(p);
  // The whole ring is measured, not just its centre, so that the circle of reach is not cut off at
  // the frame.
  for (const Waypoint& w : map.waypoints) take(w.at, map.waypoint_reach);
  for (const MapRoute& r : map.routes) {
    for (const MapPoint& p : r.points) take(p);
  }
  for (const WalkStep& s : map.walk) take(s.at);
  for (const MapWall& w : map.walls) {
    take(w.from);
    take(w.to);
  }
  for (const MapMark& m : map.marks) take(m.at);
  Placement f;
  f.left = kMargin;
  // An empty map gets a square of 100 units, which the minimum below widens: with a pad of 30 the
  // frame runs from -80 to 180 each way.
  if (min_x > max_x) {
    min_x = min_y = 0;
    max_x = max_y = 100;
  }
  // A margin around what is drawn, and at least 200 units each way.
  const double span = std::max({max_x - min_x, max_y - min_y, 200.0});
  // The larger extent sets the pad for both directions. Contents of 1000 by 100 units have span
  // 1000 and pad 70, so the frame becomes 1140 wide and, from the minimum of 200, 340 high.
  const double pad = std::round(span * 0.05) + 20;
  const double cx = (min_x + max_x) / 2, cy = (min_y + max_y) / 2;
  const double half_x = std::max(max_x - min_x, 200.0) / 2 + pad;
  const double half_y = std::max(max_y - min_y, 200.0) / 2 + pad;
  // Rounding outwards to whole units makes the coordinates printed at the corners exact, and never
  // cuts into the margin.
  f.min_x = std::floor(cx - half_x);
  f.max_x = std::ceil(cx + half_x);
  f.min_y = std::floor(cy - half_y);
  f.max_y = std::ceil(cy + half_y);
  // One scale serves both directions so that shapes are not distorted. For 1140 by 340 units it is
  // the smaller of 900 / 1140 = 0.789 and 700 / 340 = 2.06. The minimum extent keeps both divisors
  // above zero.
  f.scale = std::min(kMaxMapWidth / (f.max_x - f.min_x), kMaxMapHeight / (f.max_y - f.min_y));
  return f;
}

// The longest of 1, 2, 5 times a power of ten that fits a quarter of the map's width.
double ScaleLength(const Placement& f) {
  // For a frame 1140 units wide a quarter is 285, so the bar stands for 200 units.
  const double most = (f.max_x - f.min_x) / 4;
  double best = 1;
  // The candidates rise steadily (1, 2, 5, 10, 20 and so on), so the last one that fits is the
  // longest.
  for (double power = 1; power <= 1e9; power *= 10) {
    for (const double step : {1.0, 2.0, 5.0}) {
      if (step * power <= most) best = step * power;
    }
  }
  return best;
}

// Gives the value of a points attribute: pairs "x,y" in drawing coordinates with blanks between
// them, or an empty text for no points.
std::string Polyline(const Placement& f, const std::vector<MapPoint>& points) {
  std::string text;
  for (const MapPoint& p : points) text += (text.empty() ? "" : " ") + Num(f.X(p.x)) + "," + Num(f.Y(p.y));
  return text;
}

// Collects the output line by line. Take moves the text out, so it is meant as the last call on
// the object.
class Svg {
 public:
  void Line(const std::string& text) { out_ += text + "\n"; }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// One entry of the legend, built before the canvas size is known and drawn later at its row. The
// swatch is finished markup, while the text is plain and gets escaped when it is written.
struct LegendRow {
  std::string swatch;  // SVG of the symbol, drawn at (0, 0) to (24, 0)
  std::string text;
  bool piece = false;  // a row of a piece of the tree
};

// The release takes the spirit to the graveyard: no line leads there.
bool Jump(const WalkStep& a, const WalkStep& b) { return b.ghost && !a.ghost; }

// A mark's symbol centred on (x, y); on the map it carries the class of its kind.
std::string MarkSymbol(MapMark::Kind kind, double x, double y, bool on_map) {
  auto cls = [on_map](const char* name) { return on_map ? std::string(" class=\"") + name + "\"" : std::string(); };
  switch (kind) {
    case MapMark::Kind::kFight:
      return "<circle" + cls("fight") + " cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"5\" fill=\"none\" stroke=\"" +
             kWarningColour + "\" stroke-width=\"1.5\"/>";
    case MapMark::Kind::kKill:
      return "<path" + cls("kill") + " d=\"M" + Num(x) + " " + Num(y - 4) + " L" + Num(x + 4) + " " + Num(y) + " L" +
             Num(x) + " " + Num(y + 4) + " L" + Num(x - 4) + " " + Num(y) + " z\" fill=\"" + kKillColour + "\"/>";
    case MapMark::Kind::kStuck:
      return "<rect" + cls("stuck") + " x=\"" + Num(x - 4) + "\" y=\"" + Num(y - 4) +
             "\" width=\"8\" height=\"8\" fill=\"none\" stroke=\"" + kStuckColour + "\" stroke-width=\"2\"/>";
  }
  return {};
}

}  // namespace

std::string SvgNumber(double v) { return Num(v); }

std::string EscapeMarkup(const std::string& text) {
  // XML takes only UTF-8 and no control character or U+FFFE/U+FFFF, even
  // escaped: a name that is not UTF-8 is read as Windows-1252, and the rest
  // is shown as the terminal shows it (\x1b, \uffff).
  std::string out;
  for (const char c : cli::ShownText(cli::AsUtf8Text(text))) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

int32_t PieceColourCount() { return static_cast<int32_t>(kPieceColours.size()); }

// Completes the placement with the height of the header. Two notes give 30 + 17 * 2 = 64, and the
// line for the corner coordinates brings the top to 81. DrawSvg takes its placement from here, so
// a caller with the same map gets the coordinates the drawing uses.
Placement PlaceMap(const Map& map) {
  Placement f = FrameOf(map);
  const double header = 30 + kLineHeight * static_cast<double>(map.notes.size());
  f.top = header + kLineHeight;  // room for the top corners' coordinates
  return f;
}

std::string PieceColour(int32_t piece) {
  const auto n = static_cast<int32_t>(kPieceColours.size());
  // The remainder of a negative number is negative in C++, so n is added and the remainder taken
  // again: with eight colours, piece 8 gives colour 0 and piece -1 gives colour 7.
  return kPieceColours[static_cast<std::size_t>(((piece % n) + n) % n)];
}

std::string DrawSvg(const Map& map) {
  const Placement f = PlaceMap(map);
  const double s = f.scale;

  // The legend, from what the map holds.
  std::vector<LegendRow> legend;
  auto line_swatch = [](const std::string& colour, const std::string& extra = "", const char* width = "2.5") {
    return "<line x1=\"0\" y1=\"0\" x2=\"24\" y2=\"0\" stroke=\"" + colour + "\" stroke-width=\"" + width + "\"" +
           extra + "/>";
  };
  for (std::size_t i = 0; i < map.pieces.size(); ++i) {
    legend.push_back({line_swatch(PieceColour(static_cast<int32_t>(i))), map.pieces[i], true});
  }
  if (!map.edges.empty()) {
    legend.push_back({"<path d=\"M4 -5 L14 0 L4 5 z\" fill=\"" + std::string(kPointColour) + "\"/>",
                      "arrow: the direction the edge was recorded in (the bot walks it both ways)"});
  }
  if (std::any_of(map.edges.begin(), map.edges.end(), [](const MapEdge& e) { return e.recovered; })) {
    legend.push_back({line_swatch(kPointColour, " stroke-dasharray=\"5 3\""),
                      "edge the bot does not load (read past the end by --salvage)"});
  }
  if (!map.dead_ends.empty()) {
    legend.push_back({"<circle cx=\"12\" cy=\"0\" r=\"6\" fill=\"none\" stroke=\"" + std::string(kWarningColour) +
                          "\" stroke-width=\"2\"/>",
                      "dead end: the walk can only turn back"});
  }
  for (std::size_t c = 0; c < map.circuits.size(); ++c) {
    const std::string label = map.circuits.size() > 1 ? CircuitLetter(static_cast<int32_t>(c)) + "1" : "1";
    legend.push_back({"<circle cx=\"12\" cy=\"0\" r=\"8\" fill=\"" + std::string(kCircuitColour) +
                          "\"/><text x=\"12\" y=\"4\" class=\"number\">" + label + "</text>",
                      "waypoints of the circuit: " + map.circuits[c] + " (the ring: within " +
                          Whole(map.waypoint_reach) + " units a waypoint counts as reached)"});
  }
  auto has_route = [&](MapRoute::Kind kind) {
    return std::any_of(map.routes.begin(), map.routes.end(), [&](const MapRoute& r) { return r.kind == kind; });
  };
  if (has_route(MapRoute::Kind::kCircuitLeg)) {
    legend.push_back({line_swatch(kCircuitColour, " stroke-opacity=\"0.45\"", "7"),
                      "the path finder's route for each leg of the circuit"});
  }
  if (has_route(MapRoute::Kind::kStraight)) {
    legend.push_back(
        {line_swatch(kWarningColour, " stroke-dasharray=\"8 4\""), "no route along the tree: the bot walks straight"});
  }
  for (const MapRoute& r : map.routes) {
    if (r.kind == MapRoute::Kind::kAsked) legend.push_back({line_swatch(kAskedColour), r.label});
  }
  if (!map.walls.empty()) legend.push_back({line_swatch(kWallColour, "", "5"), "wall: nobody crosses it"});
  if (!map.walk.empty()) {
    legend.push_back({line_swatch(kWalkColour), "walk"});
    if (std::any_of(map.walk.begin(), map.walk.end(), [](const WalkStep& w) { return w.combat; })) {
      legend.push_back({line_swatch(kWarningColour, "", "4"), "walk in combat"});
    }
    if (std::any_of(map.walk.begin(), map.walk.end(), [](const WalkStep& w) { return w.dead; })) {
      const bool labelled =
          std::any_of(map.walk.begin(), map.walk.end(), [](const WalkStep& w) { return !w.label.empty(); });
      legend.push_back({"<path d=\"M6 -6 L18 6 M18 -6 L6 6\" stroke=\"#000\" stroke-width=\"2.5\"/>",
                        labelled ? "death, with its cause" : "death"});
    }
    if (std::any_of(map.walk.begin(), map.walk.end(), [](const WalkStep& w) { return w.ghost; })) {
      legend.push_back({line_swatch(kSpiritColour, " stroke-dasharray=\"6 4\""),
                        "the spirit's way back to the body, from the graveyard"});
    }
  }
  const std::pair<MapMark::Kind, const char*> kMarkNames[] = {{MapMark::Kind::kFight, "a fight begins"},
                                                              {MapMark::Kind::kKill, "a kill"},
                                                              {MapMark::Kind::kStuck,
                                                               "stuck: the turn and jump that frees the character"}};
  for (const auto& [kind, text] : kMarkNames) {
    if (std::any_of(map.marks.begin(), map.marks.end(), [kind = kind](const MapMark& m) { return m.kind == kind; })) {
      legend.push_back({MarkSymbol(kind, 12, 0, false), text});
    }
  }

  const double below_map = f.top + f.height() + kLineHeight + 8;  // bottom corners' coordinates
  const double scale_y = below_map + 18;
  double charts_height = 0;
  const std::string charts = DrawCharts(map.charts, f.left, scale_y + 26, f.width(), &charts_height);
  const double legend_top = scale_y + 26 + charts_height;
  // Text is about 0.56 em wide a character, at 12 px (UTF-8 continuation bytes aside).
  auto text_width = [](const std::string& text, double size) {
    const auto chars = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return static_cast<double>(chars) * size * 0.56;
  };
  double width = std::max(f.width() + 2 * kMargin, 560.0);
  width = std::max(width, 2 * kMargin + text_width(map.title, 16));
  for (const std::string& note : map.notes) width = std::max(width, 2 * kMargin + text_width(note, 12));
  for (const LegendRow& row : legend) width = std::max(width, 2 * kMargin + 34 + text_width(row.text, 12));
  width = std::ceil(width);
  const double height = legend_top + kLineHeight * 1.3 * static_cast<double>(legend.size()) + kMargin;

  Svg svg;
  svg.Line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
           "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\" font-family=\"sans-serif\" font-size=\"12\">");
  svg.Line("<title>" + EscapeMarkup(map.title) + "</title>");
  svg.Line("<style>text.number{fill:#fff;font-weight:bold;font-size:10px;text-anchor:middle}"
           "text.corner{fill:#555;font-size:11px}</style>");
  svg.Line("<defs>");
  for (std::size_t i = 0; i < kPieceColours.size(); ++i) {
    svg.Line("<marker id=\"arrow-" + std::to_string(i) +
             "\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" markerWidth=\"7\" markerHeight=\"7\" "
             "orient=\"auto\" markerUnits=\"userSpaceOnUse\"><path d=\"M0 0 L10 5 L0 10 z\" fill=\"" +
             kPieceColours[i] + "\"/></marker>");
  }
  svg.Line("</defs>");
  svg.Line("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>");
  svg.Line("<text x=\"" + Num(kMargin) + "\" y=\"22\" font-size=\"16\" font-weight=\"bold\">" +
           EscapeMarkup(map.title) + "</text>");
  for (std::size_t i = 0; i < map.notes.size(); ++i) {
    svg.Line("<text x=\"" + Num(kMargin) + "\" y=\"" + Num(22 + kLineHeight * static_cast<double>(i + 1)) + "\">" +
             EscapeMarkup(map.notes[i]) + "</text>");
  }

  // The frame and its corners' map coordinates.
  svg.Line("<rect class=\"frame\" x=\"" + Num(f.left) + "\" y=\"" + Num(f.top) + "\" width=\"" + Num(f.width()) +
           "\" height=\"" + Num(f.height()) + "\" fill=\"#fbfbf8\" stroke=\"#999\"/>");
  auto corner = [&](double x, double y, const char* anchor, double mx, double my) {
    svg.Line("<text class=\"corner\" x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\">(" +
             Whole(mx) + ", " + Whole(my) + ")</text>");
  };
  corner(f.left, f.top - 5, "start", f.min_x, f.min_y);
  corner(f.left + f.width(), f.top - 5, "end", f.max_x, f.min_y);
  corner(f.left, f.top + f.height() + 14, "start", f.min_x, f.max_y);
  corner(f.left + f.width(), f.top + f.height() + 14, "end", f.max_x, f.max_y);

  // Layers, bottom to top.
  svg.Line("<g class=\"reach\">");
  for (const Waypoint& w : map.waypoints) {
    svg.Line("<circle cx=\"" + Num(f.X(w.at.x)) + "\" cy=\"" + Num(f.Y(w.at.y)) + "\" r=\"" +
             Num(map.waypoint_reach * s) + "\" fill=\"" + kCircuitColour + "\" fill-opacity=\"0.08\" stroke=\"" +
             kCircuitColour + "\" stroke-dasharray=\"4 3\"/>");
  }
  svg.Line("</g>");

  svg.Line("<g class=\"legs\" fill=\"none\">");
  for (const MapRoute& r : map.routes) {
    if (r.kind == MapRoute::Kind::kCircuitLeg) {
      svg.Line("<polyline class=\"leg\" points=\"" + Polyline(f, r.points) + "\" stroke=\"" + kCircuitColour +
               "\" stroke-width=\"7\" stroke-opacity=\"0.45\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>");
    } else if (r.kind == MapRoute::Kind::kStraight) {
      svg.Line("<polyline class=\"straight\" points=\"" + Polyline(f, r.points) + "\" stroke=\"" + kWarningColour +
               "\" stroke-width=\"2.5\" stroke-dasharray=\"8 4\"/>");
    }
  }
  svg.Line("</g>");

  if (!map.walls.empty()) {
    svg.Line("<g class=\"walls\" stroke=\"" + std::string(kWallColour) +
             "\" stroke-width=\"5\" stroke-linecap=\"round\">");
    for (const MapWall& w : map.walls) {
      svg.Line("<line class=\"wall\" x1=\"" + Num(f.X(w.from.x)) + "\" y1=\"" + Num(f.Y(w.from.y)) + "\" x2=\"" +
               Num(f.X(w.to.x)) + "\" y2=\"" + Num(f.Y(w.to.y)) + "\"/>");
    }
    svg.Line("</g>");
  }

  svg.Line("<g class=\"edges\" fill=\"none\" stroke-width=\"2\">");
  for (std::size_t i = 0; i < map.edges.size(); ++i) {
    const MapEdge& e = map.edges[i];
    // A zero-length edge shows as its point; an editor still needs its element.
    if (e.from == e.to && !map.editable) continue;
    const double x1 = f.X(e.from.x), y1 = f.Y(e.from.y), x2 = f.X(e.to.x), y2 = f.Y(e.to.y);
    const auto colour = static_cast<std::size_t>(e.piece) % kPieceColours.size();
    svg.Line("<path class=\"edge\"" + (map.editable ? " data-edge=\"" + std::to_string(i) + "\"" : std::string()) +
             " d=\"M" + Num(x1) + " " + Num(y1) + " L" + Num((x1 + x2) / 2) + " " + Num((y1 + y2) / 2) + " L" +
             Num(x2) + " " + Num(y2) + "\" stroke=\"" + kPieceColours[colour] + "\" marker-mid=\"url(#arrow-" +
             std::to_string(colour) + ")\"" + (e.recovered ? " stroke-dasharray=\"5 3\"" : "") + "/>");
  }
  svg.Line("</g>");

  svg.Line("<g class=\"points\" fill=\"" + std::string(kPointColour) + "\">");
  for (const MapPoint& p : map.points) {
    svg.Line("<circle class=\"point\" cx=\"" + Num(f.X(p.x)) + "\" cy=\"" + Num(f.Y(p.y)) + "\" r=\"2.5\"/>");
  }
  svg.Line("</g>");

  svg.Line("<g class=\"dead-ends\" fill=\"none\" stroke=\"" + std::string(kWarningColour) + "\" stroke-width=\"2\">");
  for (const MapPoint& p : map.dead_ends) {
    svg.Line("<circle class=\"dead-end\" cx=\"" + Num(f.X(p.x)) + "\" cy=\"" + Num(f.Y(p.y)) + "\" r=\"6\"/>");
  }
  svg.Line("</g>");

  svg.Line("<g class=\"routes\" fill=\"none\">");
  for (const MapRoute& r : map.routes) {
    if (r.kind != MapRoute::Kind::kAsked || r.points.empty()) continue;
    svg.Line("<polyline class=\"route\" points=\"" + Polyline(f, r.points) + "\" stroke=\"" + kAskedColour +
             "\" stroke-width=\"2.5\" stroke-opacity=\"0.75\" stroke-linejoin=\"round\"/>");
    const MapPoint& a = r.points.front();
    const MapPoint& b = r.points.back();
    svg.Line("<circle cx=\"" + Num(f.X(a.x)) + "\" cy=\"" + Num(f.Y(a.y)) + "\" r=\"4\" fill=\"" + kAskedColour +
             "\"/>");
    svg.Line("<rect x=\"" + Num(f.X(b.x) - 4) + "\" y=\"" + Num(f.Y(b.y) - 4) + "\" width=\"8\" height=\"8\" fill=\"" +
             kAskedColour + "\"/>");
  }
  svg.Line("</g>");

  svg.Line("<g class=\"walk\" fill=\"none\" stroke-linejoin=\"round\">");
  // The walk in runs of steps of one state (out of combat, in combat, a
  // spirit), each joined to the next run's first step but where the spirit is
  // released.
  for (std::size_t i = 0; i + 1 < map.walk.size();) {
    const bool combat = map.walk[i].combat, ghost = map.walk[i].ghost;
    std::vector<MapPoint> run{map.walk[i].at};
    std::size_t j = i + 1;
    while (j < map.walk.size()) {
      if (Jump(map.walk[j - 1], map.walk[j])) break;
      run.push_back(map.walk[j].at);
      if (map.walk[j].combat != combat || map.walk[j].ghost != ghost) break;
      ++j;
    }
    if (run.size() > 1) {
      const char* kind = ghost ? "walk-spirit" : combat ? "walk-combat" : "walk-step";
      const char* colour = ghost ? kSpiritColour : combat ? kWarningColour : kWalkColour;
      svg.Line("<polyline class=\"" + std::string(kind) + "\" points=\"" + Polyline(f, run) + "\" stroke=\"" + colour +
               "\" stroke-width=\"" + (combat ? "4" : "2") + "\"" + (ghost ? " stroke-dasharray=\"6 4\"" : "") + "/>");
    }
    i = j;  // the next run starts where this one changed state or jumped
  }
  for (std::size_t i = 0; i < map.walk.size(); ++i) {
    if (!map.walk[i].dead || (i > 0 && map.walk[i - 1].dead)) continue;
    const double x = f.X(map.walk[i].at.x), y = f.Y(map.walk[i].at.y);
    svg.Line("<path class=\"death\" d=\"M" + Num(x - 6) + " " + Num(y - 6) + " L" + Num(x + 6) + " " + Num(y + 6) +
             " M" + Num(x + 6) + " " + Num(y - 6) + " L" + Num(x - 6) + " " + Num(y + 6) +
             "\" stroke=\"#000\" stroke-width=\"2.5\"/>");
    if (!map.walk[i].label.empty()) {
      svg.Line("<text class=\"death-cause\" x=\"" + Num(x + 9) + "\" y=\"" + Num(y + 4) + "\" font-size=\"11\">" +
               EscapeMarkup(map.walk[i].label) + "</text>");
    }
  }
  svg.Line("</g>");

  if (!map.marks.empty()) {
    svg.Line("<g class=\"marks\">");
    for (const MapMark& m : map.marks) svg.Line(MarkSymbol(m.kind, f.X(m.at.x), f.Y(m.at.y), true));
    svg.Line("</g>");
  }

  svg.Line("<g class=\"waypoints\">");
  for (const Waypoint& w : map.waypoints) {
    const std::string label =
        (map.circuits.size() > 1 ? CircuitLetter(w.circuit) : std::string()) + std::to_string(w.number);
    svg.Line("<circle class=\"waypoint\" cx=\"" + Num(f.X(w.at.x)) + "\" cy=\"" + Num(f.Y(w.at.y)) +
             "\" r=\"9\" fill=\"" + kCircuitColour + "\"/>");
    svg.Line("<text class=\"number\" x=\"" + Num(f.X(w.at.x)) + "\" y=\"" + Num(f.Y(w.at.y) + 3.5) + "\">" + label +
             "</text>");
  }
  svg.Line("</g>");

  // The scale.
  const double units = ScaleLength(f);
  const double bar = units * s;
  const std::string y = Num(scale_y);
  svg.Line("<g class=\"scale\" stroke=\"#000\" stroke-width=\"1.5\">");
  svg.Line("<line x1=\"" + Num(f.left) + "\" y1=\"" + y + "\" x2=\"" + Num(f.left + bar) + "\" y2=\"" + y + "\"/>");
  for (const double x : {f.left, f.left + bar}) {
    svg.Line("<line x1=\"" + Num(x) + "\" y1=\"" + Num(scale_y - 5) + "\" x2=\"" + Num(x) + "\" y2=\"" +
             Num(scale_y + 5) + "\"/>");
  }
  svg.Line("</g>");
  svg.Line("<text x=\"" + Num(f.left + bar + 8) + "\" y=\"" + Num(scale_y + 4) + "\">" + Whole(units) +
           " map units</text>");

  if (!charts.empty()) svg.Line(charts);

  svg.Line("<g class=\"legend\">");
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const double row = legend_top + kLineHeight * 1.3 * static_cast<double>(i);
    const bool marked = map.editable && legend[i].piece;
    svg.Line("<g" + std::string(marked ? " class=\"legend-piece\"" : "") + " transform=\"translate(" + Num(kMargin) +
             " " + Num(row) + ")\">" + legend[i].swatch + "<text x=\"34\" y=\"4\">" + EscapeMarkup(legend[i].text) +
             "</text></g>");
  }
  svg.Line("</g>");
  svg.Line("</svg>");
  return svg.Take();
}

}  // namespace pellam::drawing
