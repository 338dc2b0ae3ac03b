#pragma once
// Runs a session: lays its files into a scratch directory, makes that the
// current directory (the library reads ./Params.ini, and the sessions' Params.ini
// name their files relative to it), starts the library and plays the steps.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "play/Driver.h"
#include "play/Output.h"
#include "play/Session.h"

namespace pellam::play {

// A fault of what the user asked for, such as a scratch directory that is not
// empty: the run does not start.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RunOptions {
  std::string scratch_dir;    // empty: a fresh directory under the system's temporary directory
  bool keep_scratch = false;  // leave the directory (and the library's logs) behind
  bool why = false;           // show what decided each order (the driver must tell it)
  // Let the session's Params.ini lead the library out of the scratch
  // directory (a TraceRep or AddonSaveFile elsewhere); else that is a fault.
  bool allow_outside_scratch = false;
  // Called during real-time waits, a few times a second: the session time
  // reached and the session's whole length; then once with `done` true when
  // the wait is over, to clear what it showed.
  std::function<void(int64_t t_ms, int64_t total_ms, bool done)> progress;
};

struct RunResult {
  std::string scratch_dir;  // the directory used (gone unless kept)
  int64_t boxes = 0;        // message boxes the library raised
};

// Throws ScriptError for a session whose Params.ini leads out of the scratch
// directory (unless allowed), before anything runs; InputError for a scratch
// directory that cannot be used,
// std::runtime_error when the library cannot be loaded or its files written,
// and cli::Interrupted when a stop was requested; the scratch directory is
// removed in every case unless it is to be kept.
RunResult RunSession(const Session& session, Driver& driver, Output& output, const RunOptions& options);

// The whole text output of a session on the virtual clock, as the expected
// files hold it.
std::string RunSessionToText(const std::string& session_path);

// The session's length: the sum of its waits and runs.
int64_t SessionLength(const Session& session);

}  // namespace pellam::play
