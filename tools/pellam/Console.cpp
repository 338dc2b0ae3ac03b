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

// Whether the stream shows in a console (not a file or a pipe).
bool InConsole(std::FILE* stream) {
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
}

// The C runtime writes an unbuffered stream to the console byte by byte,
// and a console may show each byte of a character of several on its own: a
// buffer makes each flush (the program flushes at every line it shows) one
// write of whole characters.
void WriteWholeCharacters(std::FILE* stream) {
  if (InConsole(stream)) std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
}

}  // namespace

Utf8Console::Utf8Console() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  WriteWholeCharacters(stdout);
  WriteWholeCharacters(stderr);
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
