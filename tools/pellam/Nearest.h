#pragma once
// "Did you mean …?": the known name nearest to a word that matched none.
#include <span>
#include <string>
#include <string_view>

namespace pellam::cli {

// The name of `names` closest to `word` in edits (insert, delete, replace,
// swap of two neighbours), when it is close enough to be a likely slip;
// empty otherwise.
std::string NearestName(std::string_view word, std::span<const std::string_view> names);

}  // namespace pellam::cli
