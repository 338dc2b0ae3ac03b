#pragma once
#include <cstdint>
#include <string_view>

namespace pellam {

struct Engine;

// Zone id (1..13) of a French zone name compared exactly; 0 with the message
// "ERREUR : Zone inconnue : " for any other name.
int32_t FindZoneID(Engine& e, std::string_view zone_name);

}  // namespace pellam
