#pragma once
// Runs a session: lays its files into a scratch directory, makes that the
// current directory (the library reads ./Params.ini, and the sessions' Params.ini
// name their files relative to it), starts the library and plays the steps.
#include <string>

#include "play/Driver.h"
#include "play/Output.h"
#include "play/Session.h"

namespace pellam::play {

struct RunOptions {
  std::string scratch_dir;    // empty: a fresh directory under the system's temporary directory
  bool keep_scratch = false;  // leave the directory (and the library's logs) behind
};

// Returns the scratch directory used. Throws std::runtime_error when the
// directory cannot be made or the library cannot be loaded.
std::string RunSession(const Session& session, Driver& driver, Output& output, const RunOptions& options);

// The whole text output of a session on the virtual clock, as the expected
// files hold it.
std::string RunSessionToText(const std::string& session_path);

}  // namespace pellam::play
