#include "pellam/Console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#endif

namespace pellam::cli {

#ifdef _WIN32
namespace {

// The console's code page before the program set it; 0 when it was not changed.
std::atomic<UINT> g_saved_code_page{0};

}  // namespace

Utf8Console::Utf8Console() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Without a console (output to a file or a pipe only) there is no page to set.
  const UINT before = GetConsoleOutputCP();
  if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) g_saved_code_page = before;
}

Utf8Console::~Utf8Console() { RestoreConsole(); }

void RestoreConsole() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (const UINT before = g_saved_code_page.exchange(0); before != 0) SetConsoleOutputCP(before);
}
#else
Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;
void RestoreConsole() {}
#endif

}  // namespace pellam::cli
