// The help texts point to pages of the docs (DocPage: docs/guide/sim.md here):
// every page a help names must exist, and the commands whose help says where
// to read on name one.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "pellam/Command.h"
#include "pellam/Program.h"

namespace pellam::cli {
namespace {

// Every help text of `app` and its subcommands, by command ("pellam paths check").
void HelpTexts(CLI::App& app, const std::string& words, std::map<std::string, std::string>& texts) {
  std::string& text = texts[words];
  text += app.get_description() + "\n" + app.get_footer() + "\n";
  for (const CLI::Option* option : app.get_options()) text += option->get_description() + "\n";
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    HelpTexts(*sub, words + " " + sub->get_name(), texts);
  }
}

TEST(DocPages, EveryPageAHelpNamesExists) {
  int exit_code = 0;
  const auto program = MakeProgram(exit_code);
  std::map<std::string, std::string> texts;
  HelpTexts(*program, "pellam", texts);

  const std::regex page("docs/[A-Za-z/-]+\\.md");
  std::map<std::string, int> named;  // command -> pages its help names
  for (const auto& [words, text] : texts) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), page); it != std::sregex_iterator(); ++it) {
      const std::string path = std::string(PELLAM_SOURCE_DIR) + "/" + it->str();
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << words << " names " << it->str();
      ++named[words];
    }
  }
  for (const char* words : {"pellam play", "pellam sim", "pellam host", "pellam reference", "pellam reference rules"}) {
    EXPECT_GT(named[words], 0) << words << " names no page of the docs";
  }
}

}  // namespace
}  // namespace pellam::cli
