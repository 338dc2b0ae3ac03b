#pragma once
#include <string>

namespace pellam {

struct Engine;

// Where the library looks for its configuration: Params.ini in the host
// process's current directory.
std::string DefaultParamsPath();

// The start-up, run once when the library is loaded. A failing step is
// reported (message box and journal) and the later steps go on with what
// loaded. Ends with the log files written.
void RunStartup(Engine& e, const std::string& params_path = DefaultParamsPath());

}  // namespace pellam
