#pragma once
// Ctrl-C and termination requests as a flag that long runs look at, so that
// they stop between two steps, clean up (scratch directories) and only then
// end, instead of dying with their work half written.
#include <stdexcept>

namespace pellam::cli {

// Thrown by ThrowIfInterrupted once a request has come.
class Interrupted : public std::runtime_error {
 public:
  explicit Interrupted(int signal) : std::runtime_error("interrupted"), signal_(signal) {}
  int signal() const { return signal_; }

 private:
  int signal_;
};

// While one lives, SIGINT and SIGTERM (on Windows: Ctrl-C, Ctrl-Break and
// closing the console) only set the flag. The handlers before it come back
// when it goes.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
};

// Throws Interrupted with the signal received since the guard was made
// (SIGINT, SIGTERM), if any.
void ThrowIfInterrupted();

// After the clean-up: ends the process as the signal would have, so that the
// caller (a shell, a script) sees the interruption for what it is.
[[noreturn]] void EndAsInterrupted(int signal);

// For tests: as if the signal had come.
void RequestInterrupt(int signal);
void ClearInterrupt();

}  // namespace pellam::cli
