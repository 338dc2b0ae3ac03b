// The man pages' writer: text from help strings made safe for roff, and a
// page walked from a command's definitions.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>

#include "man/ManPage.h"

namespace pellam::man {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A help text must never become a roff request, nor lose a character; a
// command, an option or a path is never hyphenated (\% before the word).
TEST(ManPage, TextIsEscapedForRoff) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"--seeds 1-20", "\\%\\-\\-seeds \\%1\\-20\n"},  // not broken across lines either
      {"pellam paths check", "\\%pellam paths check\n"},
      {".expected files", "\\%.expected files\n"},              // a request but for the \% before it
      {"'pellam check' checks", "\\&'pellam check' checks\n"},  // the other request character
      {"C:\\Pellam\\", "C:\\ePellam\\e\n"},
      {"Démoniste, Fantôme", "D\\[u00E9]moniste, Fant\\[u00F4]me\n"},
      {"1024 × 768", "1024 \\[u00D7] 768\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Escaped(c.text), c.line) << c.text;
  EXPECT_THROW(Escaped("caf\xE9"), std::runtime_error);               // Windows-1252, not UTF-8
  EXPECT_THROW(Escaped("\xF8\x88\x80\x80\x80"), std::runtime_error);  // no UTF-8 lead byte
  EXPECT_THROW(Escaped("\xE0\x80\xAF"), std::runtime_error);          // an overlong '/'
  EXPECT_THROW(Escaped("\xED\xA0\x80"), std::runtime_error);          // a surrogate
  EXPECT_THROW(Escaped("a\x01z"), std::runtime_error);
}

TEST(ManPage, ADescriptionNamesThePagesToReadOn) {
  const Description d = ReadDescription("see: guide/play.md formats/sessions.md\n\nPlays sessions.\n");
  EXPECT_EQ(d.see, (std::vector<std::string>{"guide/play.md", "formats/sessions.md"}));
  EXPECT_EQ(d.body, "Plays sessions.\n");
  EXPECT_THROW(ReadDescription("Plays sessions.\n"), std::runtime_error);
  EXPECT_THROW(ReadDescription("see:\n\nPlays.\n"), std::runtime_error);
  EXPECT_THROW(ReadDescription("see: guide/play.md\nPlays.\n"), std::runtime_error);
}

// A text a page cannot hold is named by where it is: the line of the
// description's file, or (for the program's own help) no line.
TEST(ManPage, AFaultInAPagesTextNamesItsLine) {
  CLI::App program("The tool. It does things.", "tool");
  const std::vector<Command> commands = Commands(program);
  const std::pair<std::string, int> faults[] = {
      {"Walks.\n\nA `bad one\nsecond line\n", 5},  // the paragraph's first line
      {"Walks.\n\n- one\n- two \x01\n", 6},
      {"Walks.\n\n  example\n  caf\xE9\n", 5},
  };
  for (const auto& [body, line] : faults) {
    try {
      Page(commands[0], Description{{"guide/walk.md"}, body}, "1.0", "2024-05-01");
      ADD_FAILURE() << body;
    } catch (const DescriptionFault& e) {
      EXPECT_EQ(e.line(), line) << body;
    }
  }
  program.footer("An `unclosed code span.");
  try {
    Page(commands[0], Description{{"guide/walk.md"}, "Walks.\n"}, "1.0", "2024-05-01");
    ADD_FAILURE();
  } catch (const DescriptionFault& e) {
    ADD_FAILURE() << "the footer is no line of the description: " << e.what();
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(Has(e.what(), "a ` without its closing one")) << e.what();
  }
}

// A page is the command's definitions: its options with their value names,
// defaults, checks and needs, its arguments, its subcommands, its footer;
// hidden commands and options are left out.
TEST(ManPage, APageIsWalkedFromTheDefinitions) {
  CLI::App program("The tool. It does things.", "tool");
  program.set_help_flag("-h,--help", "print this help and exit");
  auto* walk = program.add_subcommand("walk", "walk a path");
  int long_edge = 300;
  std::string zone, file;
  bool json = false, hidden = false;
  walk->add_option("file", file, "the path file")->required()->type_name("FILE");
  auto* zone_option = walk->add_option("--zone", zone, "the zone")->type_name("ZONE");
  walk->add_option("--long", long_edge, "warn about long edges")
      ->type_name("N")
      ->check(CLI::PositiveNumber)
      ->capture_default_str()
      ->needs(zone_option);
  walk->add_flag("--json", json, "one JSON object");
  walk->add_flag("--secret", hidden, "not for users")->group("");
  walk->footer("Exit status: 0 done.\n- one item\n  its second line\n- two");
  walk->add_subcommand("fast", "walk fast");
  walk->add_subcommand("inner", "not listed")->group("");

  const std::vector<Command> commands = Commands(program);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[1].page, "tool-walk");
  EXPECT_EQ(commands[2].page, "tool-walk-fast");
  EXPECT_EQ(commands[2].words, "tool walk fast");
  EXPECT_EQ(commands[2].parent, "tool-walk");

  const std::string page = Page(commands[1], Description{{"guide/walk.md"}, "Walks.\n"}, "1.0", "2024-05-01");
  EXPECT_TRUE(Has(page, ".TH TOOL\\-WALK 1 \"2024-05-01\" \"Pellam 1.0\" \"Pellam manual\"\n")) << page;
  EXPECT_TRUE(Has(page, ".SH NAME\n\\%tool\\-walk \\- walk a path\n")) << page;
  EXPECT_TRUE(Has(page, "\\fBtool walk\\fR [\\fIOPTIONS\\fR] \\fIFILE\\fR [\\fICOMMAND\\fR]\n")) << page;
  EXPECT_TRUE(Has(page, ".SH DESCRIPTION\nWalks.\n.PP\nExit status: 0 done.\n.IP \\(bu 2\none item its second line\n"))
      << page;
  EXPECT_TRUE(Has(page, ".TP\n\\fIFILE\\fR\nthe path file. Required.\n")) << page;
  EXPECT_TRUE(Has(page, ".TP\n\\fB\\%\\-\\-long\\fR \\fIN\\fR\nwarn about long edges. Default: 300. Value: POSITIVE. "
                        "Needs \\%\\-\\-zone.\n"))
      << page;
  EXPECT_TRUE(Has(page, ".TP\n\\fB\\%\\-\\-json\\fR\none JSON object\n")) << page;
  EXPECT_TRUE(Has(page, ".TP\n\\fBfast\\fR\nwalk fast; see \\fB\\%tool\\-walk\\-fast\\fR(1).\n")) << page;
  EXPECT_FALSE(Has(page, "secret")) << page;
  EXPECT_FALSE(Has(page, "inner")) << page;
  EXPECT_TRUE(Has(page, ".SH \"SEE ALSO\"\n\\fB\\%pellam\\fR(1), \\fBtool\\fR(1)\n")) << page;
  EXPECT_TRUE(Has(page, "\\%docs/guide/walk.md.\n")) << page;
  // A section's first paragraph takes no paragraph macro: roff would warn.
  EXPECT_FALSE(Has(page, ".SH DESCRIPTION\n.PP")) << page;

  const std::string top = Page(commands[0], Description{{"guide/tool.md"}, ""}, "1.0", "2024-05-01");
  EXPECT_TRUE(Has(top, ".SH NAME\ntool \\- The tool\n.SH")) << top;
  EXPECT_TRUE(Has(top, ".SH DESCRIPTION\nIt does things.\n")) << top;
}

}  // namespace
}  // namespace pellam::man
