#pragma once
// The difference of two texts line by line, in the unified format that diff
// and git print: hunks of removed (-) and added (+) lines with three lines of
// context, under a header naming both sides.
#include <string>

namespace pellam::cli {

// Empty when the texts are equal.
std::string UnifiedDiff(const std::string& before, const std::string& after, const std::string& before_name,
                        const std::string& after_name);

}  // namespace pellam::cli
