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
  reference->footer("Every table is read from the library's own tables when it is printed. The\n"
                    "reference pages of the docs are this output: " +
                    cli::DocPage("reference/README") + ".");
  for (const Table& table : Tables()) {
    auto* sub = reference->add_subcommand(std::string(table.name), std::string(table.summary));
    sub->footer("Read from the library's own tables when it is printed. The page " +
                cli::DocPage("reference/" + std::string(table.name)) + "\nis this output.");
    auto json = std::make_shared<bool>(false);
    sub->add_flag("--json", *json, "one JSON document instead of text");
    sub->callback([&table, json, &exit_code] {
      std::cout << (*json ? cli::DumpLine(table.json()) + "\n" : table.text()) << std::flush;
      exit_code = cli::kExitOk;
    });
  }
}

}  // namespace pellam::reference
