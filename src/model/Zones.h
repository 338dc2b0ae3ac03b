#pragma once
#include <cstdint>
#include <string_view>

namespace pellam {

struct ModelView;

// Zone id (1..13) of a French zone name compared exactly; 0 with the message
// "ERREUR : Zone inconnue : " for any other name.
int32_t FindZoneID(ModelView v, std::string_view zone_name);

}  // namespace pellam
