#pragma once
// The tables the library runs on, as `pellam reference` prints them: read
// from the library's own tables each time, never from a copy, so that what
// they show is what the bot does. Texts in UTF-8.
#include <span>
#include <string>
#include <string_view>

#include "pellam/Json.h"

namespace pellam::reference {

struct Table {
  std::string_view name;     // the subcommand: zones, circuits, classes, rules, keys
  std::string_view title;    // a heading
  std::string_view summary;  // the subcommand's help
  std::string (*text)();     // aligned columns for people
  cli::Json (*json)();
};

// The five tables, in the order `pellam reference --help` lists them.
std::span<const Table> Tables();

}  // namespace pellam::reference
