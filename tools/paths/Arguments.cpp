#include "paths/Arguments.h"

#include <string_view>
#include <vector>

#include "model/Zones.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Nearest.h"
#include "support/Text.h"

namespace pellam::paths {

std::optional<int32_t> ParseZone(const std::string& text, std::string* error) {
  // A number is settled here: if the table lacks it, it is not tried as a name.
  if (const auto id = StrToInt(text)) {
    if (!ZoneName(*id).empty()) return *id;
    *error = "zone " + text + " is not in the zone table (ids 1 to " + std::to_string(kNamedZones) + ")";
    return std::nullopt;
  }
  // Table names are CP1252, so the text is converted before comparing. If that fails, the
  // suggestions below still work on the UTF-8 text.
  const std::optional<std::string> name = cli::Utf8ToCp1252(text);
  std::vector<std::string> names;
  for (int32_t id = 1; id <= kNamedZones; ++id) names.push_back(cli::Cp1252ToUtf8Text(ZoneName(id)));
  if (name) {
    for (int32_t id = 1; id <= kNamedZones; ++id) {
      if (ZoneName(id) == *name) return id;
    }
    // The library compares names exactly; a user need not type the capitals.
    for (int32_t id = 1; id <= kNamedZones; ++id) {
      if (LowerAscii(ZoneName(id)) == LowerAscii(*name)) return id;
    }
  }
  *error = "no zone is named '" + text + "'";
  // The views point into names, which must stay unchanged while they are used.
  const std::vector<std::string_view> views(names.begin(), names.end());
  if (const std::string near = cli::NearestName(text, views); !near.empty()) {
    *error += "; did you mean '" + near + "'?";
  } else {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + std::to_string(i + 1) + " " + names[i];
    *error += "; the zones are " + list;
  }
  return std::nullopt;
}

std::optional<TPoint> ParsePoint(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  // "12,-5" splits at index 2 into 12 and -5.
  const auto x = StrToInt(std::string_view(text).substr(0, comma));
  const auto y = StrToInt(std::string_view(text).substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return TPoint{*x, *y};
}

}  // namespace pellam::paths
