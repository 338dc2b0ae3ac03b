#pragma once
// The program's subcommands, in the order `pellam --help` lists them.
#include <span>

#include "pellam/Command.h"

namespace pellam::cli {

std::span<const AddCommand> Commands();

}  // namespace pellam::cli
