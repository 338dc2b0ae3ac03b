#pragma once
// Man pages written from the program's own command definitions: the CLI11
// tree that `pellam` parses with gives every command's options, their help
// and defaults, its arguments and its subcommands; a short text written by
// hand (docs/man/<page>.txt) gives what the help cannot say. So the pages
// never drift from the program: a new option appears in them by itself.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace pellam::man {

// The hand-written part of one page, as docs/man/<page>.txt holds it:
//
//   see: guide/play.md formats/sessions.md
//
//   A paragraph, `code` in it.
//
//     pellam play examples/warlock-durotar.session
//
// The first line names the pages of docs/ that tell the whole story; then,
// after a blank line, paragraphs, where lines indented by two spaces are an
// example shown as written.
struct Description {
  std::vector<std::string> see;  // pages under docs/, "guide/play.md"
  std::string body;              // the text after the first blank line
  int body_line = 3;             // the line of the file where it starts
};

// A text of the description that a page cannot hold (a ` without its
// closing one, a control character, bytes that are not UTF-8): its line in
// the file. Page throws it; a fault in the program's help is a plain
// std::runtime_error.
class DescriptionFault : public std::runtime_error {
 public:
  DescriptionFault(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};
// Throws std::runtime_error for a text without its "see:" line.
Description ReadDescription(std::string_view text);

// One page to write: the command, its words ("pellam paths check"), the
// page's name ("pellam-paths-check") and its parent's ("pellam-paths"; empty
// for the program).
struct Command {
  CLI::App* app;
  std::string words;
  std::string page;
  std::string parent;
};
// The program and every command under it that the help lists, parents before
// their subcommands, in the order the help lists them.
std::vector<Command> Commands(CLI::App& program);

// The page of `command` in roff (man(7)); `version` and `date` go into its
// title line. Throws DescriptionFault for a text of the description it
// cannot write, std::runtime_error for one of the command's help.
std::string Page(const Command& command, const Description& description, const std::string& version,
                 const std::string& date);

// Text of the help or of a description as one roff text line: backslashes
// and hyphens escaped, every character outside ASCII as \[uXXXX], and a line
// that would start with a control character made plain. Throws
// std::runtime_error for text that is not UTF-8.
std::string Escaped(std::string_view text);

}  // namespace pellam::man
