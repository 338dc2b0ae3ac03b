// `pellam reference`: the tables the library runs on, printed from its own
// tables, for people or (--json) for other tools.
//
//   pellam reference zones
//   pellam reference rules --json
#include "reference/ReferenceCommand.h"

#include <iostream>
#include <memory>

#include "pellam/Command.h"
#include "pellam/Json.h"
#include "reference/Tables.h"

namespace pellam::reference {

void AddReferenceCommand(CLI::App& program, int& exit_code) {
  auto* reference = program.add_subcommand("reference", "print the tables the library runs on");
  reference->require_subcommand(1);
  reference->footer(
      "Every table is read from the library's own tables when it is printed. The\n"
      "README's reference section is this output (scripts/update-reference.sh).");
  for (const Table& table : Tables()) {
    auto* sub = reference->add_subcommand(std::string(table.name), std::string(table.summary));
    auto json = std::make_shared<bool>(false);
    sub->add_flag("--json", *json, "one JSON document instead of text");
    sub->callback([&table, json, &exit_code] {
      std::cout << (*json ? cli::DumpLine(table.json()) + "\n" : table.text()) << std::flush;
      exit_code = cli::kExitOk;
    });
  }
  // The README's section, every table under its heading; not listed in the help.
  auto* readme = reference->add_subcommand("readme", "the README's reference section")->group("");
  readme->callback([&exit_code] {
    std::cout << ReadmeSection() << std::flush;
    exit_code = cli::kExitOk;
  });
}

}  // namespace pellam::reference
