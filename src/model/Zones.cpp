// Placeholder until this unit is written.
#include "model/Zones.h"

#include "host/Engine.h"

namespace pellam {

int32_t FindZoneID(Engine&, std::string_view) { return 0; }

}  // namespace pellam
