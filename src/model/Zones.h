#pragma once
#include <cstdint>
#include <string_view>

namespace pellam {

struct ModelView;

// Zone id (1..13) of a French zone name compared exactly; 0 with the message
// "ERREUR : Zone inconnue : " for any other name.
int32_t FindZoneID(ModelView v, std::string_view zone_name);

// The id (1..13) of a zone name compared exactly, 0 for any other name:
// FindZoneID without its trace and message.
int32_t ZoneIdOf(std::string_view zone_name);

// The zones of the table have the ids 1 to kNamedZones.
inline constexpr int32_t kNamedZones = 13;
// The name of a zone id of the table (Windows-1252); empty for any other id.
std::string_view ZoneName(int32_t id);

}  // namespace pellam
