// pellam-man: writes the man pages of the pellam program, one for the
// program and one for each of its commands, from the program's own command
// definitions and the hand-written texts of docs/man/.
//   pellam-man SOURCE_DIR OUT_DIR DATE
// Every command needs its docs/man/<page>.txt, every text there its command,
// and the pages a text names must be in docs/: otherwise nothing is written
// and the exit status is 1. Pages of OUT_DIR that no command has any more
// are removed.
#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "man/ManPage.h"
#include "pellam/Files.h"
#include "pellam/Program.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::string reason;
  std::optional<std::string> text = pellam::cli::ReadFileBytes(pellam::cli::NameOf(path), &reason);
  if (!text) throw std::runtime_error(pellam::cli::CannotRead(pellam::cli::NameOf(path), reason));
  return std::move(*text);
}

int Write(const fs::path& source, const fs::path& out, const std::string& date) {
  int exit_code = 0;
  const std::unique_ptr<CLI::App> program = pellam::cli::MakeProgram(exit_code);
  const std::vector<pellam::man::Command> commands = pellam::man::Commands(*program);
  const fs::path texts = source / "docs" / "man";

  std::vector<std::pair<fs::path, std::string>> pages;
  std::set<std::string> names;
  for (const pellam::man::Command& command : commands) {
    const fs::path text = texts / (command.page + ".txt");
    pellam::man::Description description;
    try {
      description = pellam::man::ReadDescription(ReadFile(text));
    } catch (const std::exception& e) {
      throw std::runtime_error(text.string() + ": " + e.what() + " (each command has such a text: the '" +
                               command.words + "' page is written from it)");
    }
    for (const std::string& page : description.see) {
      if (!fs::is_regular_file(source / "docs" / page)) {
        throw std::runtime_error(text.string() + ": see: docs/" + page + " does not exist");
      }
    }
    // A fault in writing the page names the file's line, or the help it is in.
    std::string page;
    try {
      page = pellam::man::Page(command, description, pellam::cli::Version(), date);
    } catch (const pellam::man::DescriptionFault& e) {
      throw std::runtime_error(text.string() + ":" + std::to_string(e.line()) + ": " + e.what());
    } catch (const std::exception& e) {
      throw std::runtime_error("the help of '" + command.words + "' (in the program's source): " + e.what());
    }
    pages.emplace_back(out / (command.page + ".1"), std::move(page));
    names.insert(command.page);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(texts)) {
    if (entry.path().extension() == ".txt" && !names.contains(entry.path().stem().string())) {
      throw std::runtime_error(entry.path().string() + ": no command of the program has this page");
    }
  }

  fs::create_directories(out);
  for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".1" && !names.contains(entry.path().stem().string())) fs::remove(entry.path());
  }
  for (const auto& [path, page] : pages) {
    std::ofstream file(path, std::ios::binary);
    file << page;
    file.flush();
    if (!file) throw std::runtime_error("cannot write " + path.string());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: pellam-man SOURCE_DIR OUT_DIR DATE\n";
    return 2;
  }
  try {
    return Write(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "pellam-man: " << e.what() << "\n";
    return 1;
  }
}
