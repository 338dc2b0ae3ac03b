#include "pellam/Program.h"

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "pellam/Command.h"
#include "pellam/Commands.h"
#include "pellam/Nearest.h"
#include "pellam/ShownText.h"

namespace pellam::cli {
namespace {

constexpr const char* kDescription = "Pellam's tools. The library decides for one character of the game; these\n"
                                     "commands play it without the game and look at its files.";

// The deepest subcommand the arguments reached.
const CLI::App& DeepestCommand(const CLI::App& program) {
  const CLI::App* at = &program;
  while (!at->get_subcommands().empty()) at = at->get_subcommands().front();
  return *at;
}

// The deepest subcommand the arguments reached, as "pellam paths check".
std::string CommandPath(const CLI::App& program) {
  std::string path = program.get_name();
  for (const CLI::App* at = &program; !at->get_subcommands().empty();) {
    at = at->get_subcommands().front();
    path += " " + at->get_name();
  }
  return path;
}

std::vector<std::string_view> CommandNames(const CLI::App& program) {
  std::vector<std::string_view> names;
  for (const CLI::App* sub : program.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(sub->get_name());
  }
  return names;
}

// A word where a command of `parent` (named `path`, as "pellam paths") was
// expected that names none.
int UnknownCommand(const CLI::App& parent, const std::string& path, const std::string& word) {
  std::cerr << path << ": '" << ShownText(word) << "' is not a " << path << " command.";
  const auto names = CommandNames(parent);
  if (const std::string near = NearestName(word, names); !near.empty()) {
    std::cerr << " Did you mean '" << near << "'?";
  }
  std::cerr << " See '" << path << " --help'.\n";
  return kExitUsage;
}

// The first word the deepest command did not take, when that command needs a
// subcommand and was given a word instead of one: "pellam paths bogus".
std::string StrayCommandWord(const CLI::App& program) {
  const CLI::App& at = DeepestCommand(program);
  if (at.get_require_subcommand_min() == 0) return "";
  const std::vector<std::string> extras = at.remaining();
  if (extras.empty() || extras.front().starts_with("-")) return "";
  return extras.front();
}

// The program's own help. program.help() hands over to the command the
// arguments chose, which for `pellam help` is `help` itself.
std::string ProgramHelp(const CLI::App& program) {
  return program.get_formatter()->make_help(&program, program.get_name(), CLI::AppFormatMode::Normal);
}

// `pellam help [COMMAND...]`: the same text as `pellam COMMAND... --help`,
// nested commands too ("pellam help paths check").
void AddHelpCommand(CLI::App& program, int& exit_code) {
  auto* help = program.add_subcommand("help", "show the help of the program or of one command");
  auto words = std::make_shared<std::vector<std::string>>();
  help->add_option("command", *words, "the command to explain, and its subcommand if it has them")
      ->type_name("COMMAND");
  help->callback([&program, &exit_code, words] {
    const CLI::App* at = &program;
    std::string path = program.get_name();
    for (const std::string& word : *words) {
      const CLI::App* found = nullptr;
      for (const CLI::App* sub : at->get_subcommands([](const CLI::App*) { return true; })) {
        if (sub->get_name() == word) found = sub;
      }
      if (found == nullptr) {
        exit_code = UnknownCommand(*at, path, word);
        return;
      }
      at = found;
      path += " " + word;
    }
    // help() names a command after the words before it: "pellam paths" and "check".
    std::cout << (at == &program ? ProgramHelp(program) : at->help(path.substr(0, path.rfind(' '))));
    exit_code = kExitOk;
  });
}

}  // namespace

const char* Version() { return PELLAM_VERSION; }

std::unique_ptr<CLI::App> MakeProgram(int& exit_code) {
  auto made = std::make_unique<CLI::App>(kDescription, "pellam");
  CLI::App& program = *made;
  // Every command's help in the same words; subcommands take these when added.
  program.set_help_flag("-h,--help", "print this help and exit");
  program.get_formatter()->label("SUBCOMMAND", "COMMAND");
  program.set_version_flag("--version", std::string("pellam ") + Version(), "print the version and exit");
  program.require_subcommand(0, 1);
  program.footer(std::string("Run 'pellam help COMMAND' or 'pellam COMMAND --help' for one command.\n\n") +
                 kChecksNote);
  for (const AddCommand add : Commands()) add(program, exit_code);
  AddHelpCommand(program, exit_code);
  for (CLI::App* command : program.get_subcommands([](const CLI::App*) { return true; })) {
    command->group("Commands");
  }
  return made;
}

int RunProgram(int argc, const char* const* argv) {
  int exit_code = kExitOk;
  const std::unique_ptr<CLI::App> made = MakeProgram(exit_code);
  CLI::App& program = *made;

  try {
    program.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // --help and --version: their text, exit 0.
    return program.exit(e);
  } catch (const CLI::ExtrasError& e) {
    const std::vector<std::string> extras = program.remaining();
    if (program.get_subcommands().empty() && !extras.empty() && !extras.front().starts_with("-")) {
      return UnknownCommand(program, "pellam", extras.front());
    }
    const std::string where = CommandPath(program);
    std::cerr << where << ": " << ShownText(e.what()) << ". See '" << where << " --help'.\n";
    return kExitUsage;
  } catch (const CLI::ParseError& e) {
    // The parser's own codes are 100 and up; every fault it finds is a usage error.
    const std::string where = CommandPath(program);
    if (const std::string word = StrayCommandWord(program); !word.empty()) {
      return UnknownCommand(DeepestCommand(program), where, word);
    }
    std::cerr << where << ": " << ShownText(e.what()) << ". See '" << where << " --help'.\n";
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "pellam: " << ShownText(e.what()) << "\n";
    return kExitFailed;
  }
  if (program.get_subcommands().empty()) {
    std::cerr << program.help();
    return kExitUsage;
  }
  return exit_code;
}

}  // namespace pellam::cli
