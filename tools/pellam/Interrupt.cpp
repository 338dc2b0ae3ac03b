#include "pellam/Interrupt.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include "pellam/Console.h"
#endif

namespace pellam::cli {
namespace {

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

#ifdef _WIN32
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: g_signal = SIGINT; return TRUE;
    case CTRL_CLOSE_EVENT:
      // The system ends the process once this returns: leave the run a moment
      // to reach its clean-up.
      g_signal = SIGTERM;
      Sleep(2000);
      return TRUE;
    default: return FALSE;
  }
}
#else
extern "C" void OnSignal(int signal) { g_signal = signal; }
struct sigaction g_old_int {
}, g_old_term{};
#endif

}  // namespace

InterruptGuard::InterruptGuard() {
  g_signal = 0;
#ifdef _WIN32
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A signal the parent set to be ignored (a shell's background job and
  // SIGINT) stays ignored.
  sigaction(SIGINT, nullptr, &g_old_int);
  sigaction(SIGTERM, nullptr, &g_old_term);
  if (g_old_int.sa_handler != SIG_IGN) sigaction(SIGINT, &action, nullptr);
  if (g_old_term.sa_handler != SIG_IGN) sigaction(SIGTERM, &action, nullptr);
#endif
}

InterruptGuard::~InterruptGuard() {
#ifdef _WIN32
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
#else
  sigaction(SIGINT, &g_old_int, nullptr);
  sigaction(SIGTERM, &g_old_term, nullptr);
#endif
}

void ThrowIfInterrupted() {
  if (const int signal = g_signal; signal != 0) throw Interrupted(signal);
}

void EndAsInterrupted(int signal) {
  std::fflush(nullptr);
#ifdef _WIN32
  RestoreConsole();  // _Exit runs no destructor
  std::_Exit(128 + signal);
#else
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
#endif
}

void RequestInterrupt(int signal) { g_signal = signal; }
void ClearInterrupt() { g_signal = 0; }

}  // namespace pellam::cli
