#pragma once
#include <string>

namespace pellam {

struct Engine;

// Where the library looks for its configuration: Params.ini in the host
// process's current directory.
std::string DefaultParamsPath();

// Start-up's first steps: Params.ini read into the settings and the logs'
// directory, and what is wrong with them reported (the reports wait for the
// journal, as at start-up).
void ReadParams(Engine& e, const std::string& params_path);

// The start-up, run once when the library is loaded. A failing step is
// reported (message box and journal) and the later steps go on with what
// loaded. Ends with the log files written.
void RunStartup(Engine& e, const std::string& params_path = DefaultParamsPath());

}  // namespace pellam
