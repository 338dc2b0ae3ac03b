#include "sim/SeedList.h"

#include <charconv>
#include <set>

namespace pellam::sim {

std::optional<uint64_t> ParseSeed(const std::string& text, std::string* error) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    *error = "'" + text + "' is not a seed (a whole number from 0 to " + std::to_string(kLargestSeed) + ")";
    return std::nullopt;
  }
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > kLargestSeed) {
    *error = text + " is too large for a seed (at most " + std::to_string(kLargestSeed) + ")";
    return std::nullopt;
  }
  return value;
}

std::optional<std::vector<uint64_t>> ParseSeedList(const std::string& text, std::string* error) {
  std::vector<uint64_t> seeds;
  std::set<uint64_t> seen;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = text.find(',', at);
    const std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (item.empty()) {
      *error = text.empty() ? "no seed given" : "an empty item in '" + text + "'";
      return std::nullopt;
    }
    const std::size_t dash = item.find('-');
    // A leading dash is a sign, not a range: seeds are not negative.
    const auto first = ParseSeed(dash == 0 ? item : item.substr(0, dash), error);
    if (!first) return std::nullopt;
    uint64_t last = *first;
    if (dash != std::string::npos) {
      const auto to = ParseSeed(item.substr(dash + 1), error);
      if (!to) return std::nullopt;
      if (*to < *first) {
        *error =
            "the range " + item + " runs downward (write " + std::to_string(*to) + "-" + std::to_string(*first) + ")";
        return std::nullopt;
      }
      last = *to;
    }
    if (last - *first >= kMostSeeds - seeds.size()) {
      *error = "more than " + std::to_string(kMostSeeds) + " seeds";
      return std::nullopt;
    }
    for (uint64_t seed = *first;; ++seed) {
      if (!seen.insert(seed).second) {
        *error = "seed " + std::to_string(seed) + " is given twice";
        return std::nullopt;
      }
      seeds.push_back(seed);
      if (seed == last) break;
    }
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return seeds;
}

std::string SeedListText(const std::vector<uint64_t>& seeds) {
  std::string out;
  for (std::size_t i = 0; i < seeds.size();) {
    std::size_t j = i;
    while (j + 1 < seeds.size() && seeds[j + 1] == seeds[j] + 1) ++j;
    out += (out.empty() ? "" : ",") + std::to_string(seeds[i]);
    if (j > i) out += (j == i + 1 ? "," : "-") + std::to_string(seeds[j]);
    i = j + 1;
  }
  return out;
}

}  // namespace pellam::sim
