#include "drawing/WalkFile.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace pellam::drawing {
namespace {

using nlohmann::json;

// The range is tested on the double, before the cast, because a value outside int32_t has no
// defined result there. Halves round away from zero: 12.5 gives 13 and -12.5 gives -13.
std::optional<int32_t> Coordinate(const json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(std::llround(d));
}

// Each key is tested with contains first, since indexing a const json object with a missing key is
// undefined.
std::optional<MapPoint> PointIn(const json& o) {
  if (o.is_object() && o.contains("x") && o.contains("y")) {
    const auto x = Coordinate(o["x"]), y = Coordinate(o["y"]);
    if (x && y) return MapPoint{*x, *y};
  }
  if (o.is_array() && o.size() == 2) {
    const auto x = Coordinate(o[0]), y = Coordinate(o[1]);
    if (x && y) return MapPoint{*x, *y};
  }
  return std::nullopt;
}

// The first of the two names that holds a boolean or a number decides, even when it is false; a
// value of another type, such as a string, passes the question on to the second name.
bool Flag(const json& o, const char* name, const char* other) {
  for (const char* key : {name, other}) {
    if (!o.contains(key)) continue;
    const json& v = o[key];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
  }
  return false;
}

}  // namespace

WalkRead ReadWalk(std::string_view text) {
  WalkRead read;
  std::size_t at = 0;
  while (at < text.size()) {
    // Lines end with LF, CR LF or CR alike.
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    ++read.lines;
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    const json o = json::parse(line, nullptr, false);
    if (o.is_discarded() || !o.is_object()) {
      read.samples.clear();
      read.error = "not a JSON object";
      read.error_line = read.lines;
      return read;
    }
    // The fields of the player, where the line keeps them apart.
    const json& fields = o.contains("player") && o["player"].is_object() ? o["player"] : o;
    std::optional<MapPoint> at_point = PointIn(o);
    if (!at_point && o.contains("position")) at_point = PointIn(o["position"]);
    if (!at_point && &fields != &o) at_point = PointIn(fields);
    if (!at_point && fields.contains("position")) at_point = PointIn(fields["position"]);
    if (!at_point) continue;
    WalkSample sample;
    sample.step.at = *at_point;
    if (o.contains("t_ms") && o["t_ms"].is_number_integer()) sample.step.t_ms = o["t_ms"].get<int64_t>();
    sample.step.combat = Flag(fields, "combat", "in_combat");
    sample.step.dead = Flag(fields, "dead", "is_dead");
    sample.step.ghost = Flag(fields, "ghost", "ghost");
    // A simulator's death names its cause, which the picture writes beside it.
    if (sample.step.dead && o.contains("cause") && o["cause"].is_string()) {
      sample.step.label = o["cause"].get<std::string>();
    }
    for (const json* holder : {&fields, &o}) {
      if (holder->contains("zone") && (*holder)["zone"].is_string()) {
        sample.zone = (*holder)["zone"].get<std::string>();
        break;
      }
    }
    read.samples.push_back(std::move(sample));
  }
  return read;
}

std::vector<WalkStep> StepsInZone(const std::vector<WalkSample>& samples, const std::string& zone) {
  std::vector<WalkStep> steps;
  for (const WalkSample& s : samples) {
    if (zone.empty() || s.zone.empty() || s.zone == zone) steps.push_back(s.step);
  }
  return steps;
}

}  // namespace pellam::drawing
