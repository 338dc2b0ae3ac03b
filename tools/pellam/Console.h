#pragma once
// The program's output is UTF-8 on every system. On Windows, while a
// Utf8Console lives, standard output and error pass their bytes unchanged
// (no LF turned into CR LF: a file or a pipe gets the same bytes as on
// Linux), and a console they show in reads them as UTF-8: its output code
// page is set to UTF-8 and given back when the object goes, or at
// RestoreConsole. Elsewhere it does nothing.
namespace pellam::cli {

class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;
};

// Gives the console its code page back now: for an end that skips the
// destructors (an interrupted run). Harmless when there is nothing to restore.
void RestoreConsole();

}  // namespace pellam::cli
