#pragma once
// The difference of two texts line by line, in the unified format that diff
// and git print: hunks of removed (-) and added (+) lines with three lines of
// context, under a header naming both sides. A line ends with LF, CR LF or
// CR alike: a file saved on Windows compares with one written on Linux.
#include <string>

namespace pellam::cli {

// Whether the texts hold the same lines, whatever their line ends (and
// whether the last line has one).
bool SameLines(const std::string& a, const std::string& b);

// Empty when the texts are equal.
std::string UnifiedDiff(const std::string& before, const std::string& after, const std::string& before_name,
                        const std::string& after_name);

}  // namespace pellam::cli
