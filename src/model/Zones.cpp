#include "model/Zones.h"

#include <array>
#include <string_view>

#include "logs/Logs.h"
#include "model/ModelView.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

// The zones that can carry a path tree, by id; names compared byte for byte.
constexpr std::array<std::string_view, kNamedZones + 1> kZoneNames = {
    "",  // id 0: not a zone of the table
    "Durotar",
    "Terres ingrates",
    "Tanaris",
    "Gangrebois",
    "Azshara",
    "Silithus",
    "Maleterres de l'est",
    "Clairières de Tirisfal"_w,
    "Les Tarides",
    "Marécage de Zangar"_w,
    "Les Serres-Rocheuses",
    "Nagrand",
    "Mille pointes",
};

}  // namespace

std::string_view ZoneName(int32_t id) {
  return id >= 1 && id <= kNamedZones ? kZoneNames[static_cast<std::size_t>(id)] : std::string_view{};
}

int32_t ZoneIdOf(std::string_view zone_name) {
  for (std::size_t id = 1; id < kZoneNames.size(); ++id) {
    if (kZoneNames[id] == zone_name) return static_cast<int32_t>(id);
  }
  return 0;
}

int32_t FindZoneID(ModelView v, std::string_view zone_name) {
  v.logs.Trace("FindZoneID");
  if (const int32_t id = ZoneIdOf(zone_name); id != 0) return id;
  const std::string message = Cat("ERREUR : Zone inconnue : ", zone_name);
  v.logs.Trace(message);
  v.logs.LogMessage(message);
  return 0;
}

}  // namespace pellam
