// `pellam host`: reads the game window, feeds the library, performs its orders.
//
//   pellam host --window "TITLE" --find-lines   (find the information line, save where)
//   pellam host                                  (play: F9 start/pause, F12 or Ctrl-C stop)
//   pellam host --dry-run --json                 (everything but the input, as JSON lines)
#include "host/HostCommand.h"

#include <iostream>
#include <memory>

#include "host/HostSettings.h"
#include "host/OrderPlan.h"

namespace pellam::host {

#ifndef _WIN32
int RunHost(const HostOptions&) {
  std::cerr << "pellam host: needs Windows: it reads the game window and sends its keys and clicks through "
               "Win32; run pellam.exe host there (pellam play and pellam sim drive the library here)\n";
  return cli::kExitUsage;
}
#endif

void AddHostCommand(CLI::App& program, int& exit_code) {
  auto* host = program.add_subcommand("host", "play the game on Windows: read its window, feed the library, "
                                              "perform its orders");
  auto o = std::make_shared<HostOptions>();
  host->add_option("--window", o->window, "the game window's title (kept in PellamHost.ini for the next runs)")
      ->type_name("TITLE");
  host->add_flag("--find-lines", o->find_lines,
                 "find the add-on's information line in the window, say where and save it, then exit");
  host->add_option("--lines", o->lines,
                   "the line's place by hand: its first cell's top left corner, and a cell's "
                   "size in pixels (1 by default); saved")
      ->type_name("X,Y[,CELL]");
  host->add_option("--library", o->library,
                   "the library to load (default: Pellam.dll in the current directory, "
                   "else beside pellam.exe)")
      ->type_name("PATH");
  host->add_flag("--dry-run", o->dry_run, "do everything but send input: each decoded order is printed");
  host->add_flag("--json", o->json, "one JSON object per line, the events of pellam play --json");
  host->footer(std::string("Runs from the directory holding Params.ini; its own settings go to ") + kSettingsFile +
               " there.\n"
               "Keys (PellamHost.ini [Keys]): F9 start/pause, F10 RegisterPathPoint, F11 SavePathTree,\n"
               "F12 (or Ctrl-C) stop. Input goes out only while the game window is in front and the\n"
               "host has been started; another window in front pauses it and releases every key.\n"
               "Delays of orders count in 100 ms, pauses in ms, as in pellam sim. Clicks of the\n"
               "1024 x 768 layout are scaled to the window's client size.\n\n"
               "Exit status: 0 stopped by the user, 1 the window, the line or the display failed,\n"
               "2 a usage or setup error (and on any other system than Windows), 3 the library\n"
               "could not be loaded. How it works: " +
               cli::DocPage("guide/host") + ".");
  host->callback([o, &exit_code] { exit_code = RunHost(*o); });
}

}  // namespace pellam::host
