#pragma once
// --hours as a user writes it, for one run and for a sweep alike.
#include <optional>
#include <string>

#include "sim/world/Basics.h"

namespace pellam::sim {

// Any length of at least one frame, to the millisecond; nullopt for any other text.
std::optional<Ms> ParseHoursOption(const std::string& text);
// What a usage error says of a text ParseHoursOption refuses (shown safe for a terminal).
std::string HoursOptionFault(const std::string& text);

}  // namespace pellam::sim
