#pragma once
// The workbench's arguments as users write them: zones by id or name, map
// points as X,Y.
#include <cstdint>
#include <optional>
#include <string>

#include "model/Creature.h"

namespace pellam::paths {

// A zone of the table by its id ("3") or its name ("Tanaris", "tanaris",
// "Clairières de Tirisfal" in UTF-8). nullopt with `error` set otherwise.
std::optional<int32_t> ParseZone(const std::string& text, std::string* error);

// "X,Y" with two signed 32-bit integers.
std::optional<TPoint> ParsePoint(const std::string& text);

}  // namespace pellam::paths
