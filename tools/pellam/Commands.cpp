#include "pellam/Commands.h"

#include "check/CheckCommand.h"
#include "host/HostCommand.h"
#include "paths/PathsCommand.h"
#include "play/PlayCommand.h"
#include "reference/ReferenceCommand.h"
#include "sim/SimCommand.h"

namespace pellam::cli {

// Every subcommand joins the program here, by its folder's Add function.
std::span<const AddCommand> Commands() {
  static constexpr AddCommand kCommands[] = {
      play::AddPlayCommand, check::AddCheckCommand,         paths::AddPathsCommand,
      sim::AddSimCommand,   reference::AddReferenceCommand, host::AddHostCommand,
  };
  return kCommands;
}

}  // namespace pellam::cli
