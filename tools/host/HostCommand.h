#pragma once
// `pellam host`: the real host on Windows. It reads the game window's
// information line, feeds the library, and performs its orders.
#include <string>

#include "pellam/Command.h"

namespace pellam::host {

struct HostOptions {
  std::string window;   // --window: the game window's title (kept in PellamHost.ini)
  std::string lines;    // --lines X,Y[,CELL]
  std::string library;  // --library: Pellam.dll to load
  bool find_lines = false;
  bool dry_run = false;
  bool json = false;
};

void AddHostCommand(CLI::App& program, int& exit_code);

// The host on Windows (windows/WindowsHost.cpp); elsewhere it says it needs
// Windows. Its exit code.
int RunHost(const HostOptions& options);

}  // namespace pellam::host
