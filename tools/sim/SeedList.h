#pragma once
// The seeds of a sweep, as a user writes them: "1-20", "1,5,9", "7", or a
// list of both ("1-5,9,12-14"). Strict: whole numbers only (no sign, no
// blank), a range runs upward, no empty item, no seed twice, and at most
// kMostSeeds in all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/scenario/Scenario.h"

namespace pellam::sim {

inline constexpr std::size_t kMostSeeds = 10000;

// One seed, digits only, from 0 to kLargestSeed; nullopt with `error` saying why the text is none.
std::optional<uint64_t> ParseSeed(const std::string& text, std::string* error);
// The seeds in the order written; nullopt with `error` saying why the text is none.
std::optional<std::vector<uint64_t>> ParseSeedList(const std::string& text, std::string* error);

// The seeds written back as briefly as they read: "1-20", "1,5,9".
std::string SeedListText(const std::vector<uint64_t>& seeds);

}  // namespace pellam::sim
