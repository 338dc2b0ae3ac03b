#pragma once
// Whether a standard stream goes to a person's terminal (not a file or a pipe).
#include <cstdio>

namespace pellam::cli {

bool IsTerminal(std::FILE* stream);

}  // namespace pellam::cli
