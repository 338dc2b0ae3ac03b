#include "man/ManPage.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pellam/Cp1252Text.h"

namespace pellam::man {
namespace {

bool Listed(const CLI::App* app) { return !app->get_group().empty(); }

std::vector<CLI::App*> ListedSubcommands(CLI::App& app) { return app.get_subcommands(Listed); }

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    lines.emplace_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  while (!lines.empty() && Trimmed(lines.back()).empty()) lines.pop_back();
  return lines;
}

// One character of UTF-8 text from `at`, as its code point; advances `at`.
uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
  char32_t point = 0;
  const std::size_t length = cli::StrictUtf8At(text, at, &point);
  if (length == 0) throw std::runtime_error("not UTF-8: " + std::string(text));
  at += length;
  return point;
}

// Whether roff may break a word across lines: not a command, an option, a
// page's name, a path or a file name, which a reader copies as written.
bool KeptWhole(std::string_view word) {
  while (!word.empty() && (word.back() == '.' || word.back() == ',' || word.back() == ';' || word.back() == ')')) {
    word.remove_suffix(1);
  }
  return word.starts_with("pellam") || word.find_first_of("-/.") != std::string_view::npos;
}

std::string EscapedCharacters(std::string_view text, bool keep_words_whole = true) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (keep_words_whole && (at == 0 || text[at - 1] == ' ')) {
      const std::size_t end = text.find(' ', at);
      if (KeptWhole(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at))) {
        out += "\\%";
      }
    }
    const uint32_t point = NextCodePoint(text, at);
    if (point == '\\') {
      out += "\\e";
    } else if (point == '-') {
      out += "\\-";
    } else if (point == '\t') {
      out += ' ';
    } else if (point < 0x20 || point == 0x7F) {
      throw std::runtime_error("a control character in the text of a page: " + std::string(text));
    } else if (point < 0x80) {
      out += static_cast<char>(point);
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "\\[u%04X]", static_cast<unsigned>(point));
      out += code;
    }
  }
  return out;
}

// A roff text line: a leading '.' or '\'' would make it a request.
std::string TextLine(std::string line) {
  if (line.starts_with('.') || line.starts_with('\'')) line.insert(0, "\\&");
  return line + "\n";
}

// Text with `code` spans, which become bold.
std::string WithCode(std::string_view text) {
  std::string out;
  bool code = false;
  std::size_t start = 0;
  while (true) {
    const std::size_t tick = text.find('`', start);
    const std::string_view part =
        text.substr(start, tick == std::string_view::npos ? std::string_view::npos : tick - start);
    out += code ? "\\fB" + EscapedCharacters(part) + "\\fR" : EscapedCharacters(part);
    if (tick == std::string_view::npos) break;
    code = !code;
    start = tick + 1;
  }
  if (code) throw std::runtime_error("a ` without its closing one: " + std::string(text));
  return out;
}

// Paragraphs of text: blank lines between them, "- " starting an item of a
// list, and (with `examples`) lines indented by two spaces shown as written.
// Lines of one paragraph or item are joined: roff fills them. A text whose
// first line is `first_line` of a file (0: the program's help) names the line
// of a paragraph it cannot write (DescriptionFault).
std::string Paragraphs(std::string_view text, bool examples, int first_line = 0) {
  std::string out;
  std::string words;  // the paragraph or item being gathered
  bool item = false;
  std::vector<std::string> example;
  int line_number = first_line - 1;
  int words_line = 0, example_line = 0;  // where each starts
  const auto written = [&](int line, const auto& write) {
    try {
      write();
    } catch (const std::runtime_error& e) {
      if (first_line > 0) throw DescriptionFault(line, e.what());
      throw;
    }
  };
  const auto end_words = [&] {
    if (words.empty()) return;
    written(words_line, [&] {
      out += item ? ".IP \\(bu 2\n" : ".PP\n";
      out += TextLine(WithCode(words));
    });
    words.clear();
  };
  const auto end_example = [&] {
    if (example.empty()) return;
    written(example_line, [&] {
      out += ".PP\n.RS 4\n.EX\n";
      for (const std::string& line : example) out += TextLine(EscapedCharacters(line));
      out += ".EE\n.RE\n";
    });
    example.clear();
  };
  for (const std::string& line : Lines(text)) {
    ++line_number;
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty()) {
      end_words();
      end_example();
      item = false;
    } else if (examples && line.starts_with("  ")) {
      end_words();
      if (example.empty()) example_line = line_number;
      example.push_back(line.substr(2));
    } else if (trimmed.starts_with("- ")) {
      end_example();
      end_words();
      item = true;
      words = trimmed.substr(2);
      words_line = line_number;
    } else {
      end_example();
      if (words.empty()) words_line = line_number;
      if (!words.empty()) words += ' ';
      words += trimmed;
    }
  }
  end_words();
  end_example();
  return out;
}

// The name an option's value goes by, without what its checks add to it
// ("LEVEL" of "LEVEL:INT in [1 - 255]"), and those checks' own words.
struct ValueName {
  std::string name;
  std::vector<std::string> checks;
};
ValueName ValueNameOf(CLI::Option& option) {
  ValueName value{option.get_type_name(), {}};
  for (int i = 0;; ++i) {
    CLI::Validator* check = nullptr;
    try {
      check = option.get_validator(i);
    } catch (const CLI::OptionNotFound&) {
      break;
    }
    const std::string words = check->get_description();
    if (!words.empty()) value.checks.push_back(words);
  }
  // The checks' words follow the name, each after a ':'.
  std::size_t suffix = 0;
  for (const std::string& words : value.checks) suffix += words.size() + 1;
  if (suffix <= value.name.size()) value.name.resize(value.name.size() - suffix);
  return value;
}

bool TakesMany(const CLI::Option& option) { return option.get_expected_max() == CLI::detail::expected_max_vector_size; }

std::string Italic(std::string_view text) { return "\\fI" + EscapedCharacters(text) + "\\fR"; }
std::string Bold(std::string_view text) { return "\\fB" + EscapedCharacters(text) + "\\fR"; }

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  return text;
}

std::string PositionalName(CLI::Option& option) {
  const std::string name = ValueNameOf(option).name;
  return name.empty() ? Upper(option.get_name(true)) : name;
}

std::string PositionalUsage(CLI::Option& option) {
  std::string usage = Italic(PositionalName(option)) + (TakesMany(option) ? "..." : "");
  return option.get_required() ? usage : "[" + usage + "]";
}

std::vector<CLI::Option*> Positionals(CLI::App& app) {
  return app.get_options([](const CLI::Option* o) { return !o->nonpositional() && !o->get_group().empty(); });
}

std::vector<CLI::Option*> Named(CLI::App& app) {
  return app.get_options([](const CLI::Option* o) { return o->nonpositional() && !o->get_group().empty(); });
}

// A help text, a phrase, and the sentences that follow it (none, or each
// starting with a space).
std::string WithNotes(std::string text, const std::string& notes) {
  if (!notes.empty() && !text.empty() && !text.ends_with('.')) text += '.';
  return text + notes;
}

// The sentences after an option's help: its default, its checks and the
// options it needs.
std::string OptionNotes(CLI::Option& option) {
  std::vector<std::string> notes;
  if (option.get_required()) notes.push_back("Required.");
  if (!option.get_default_str().empty()) notes.push_back("Default: " + option.get_default_str() + ".");
  for (const std::string& check : ValueNameOf(option).checks) notes.push_back("Value: " + check + ".");
  std::vector<std::string> needs;
  for (const CLI::Option* other : option.get_needs()) needs.push_back(other->get_name());
  std::sort(needs.begin(), needs.end());  // a set of pointers: no order of its own
  if (!needs.empty()) {
    std::string sentence = "Needs";
    for (std::size_t i = 0; i < needs.size(); ++i) {
      sentence += (i == 0 ? " " : i + 1 == needs.size() ? " and " : ", ") + needs[i];
    }
    notes.push_back(sentence + ".");
  }
  std::string out;
  for (const std::string& note : notes) out += " " + note;
  return out;
}

std::string OptionsSection(CLI::App& app) {
  std::string out = ".SH OPTIONS\n";
  for (CLI::Option* option : Named(app)) {
    std::string names;
    for (const std::string& s : option->get_snames()) names += (names.empty() ? "" : ", ") + Bold("-" + s);
    for (const std::string& l : option->get_lnames()) names += (names.empty() ? "" : ", ") + Bold("--" + l);
    if (const std::string value = ValueNameOf(*option).name; option->get_expected_max() != 0 && !value.empty()) {
      names += " " + Italic(value) + (TakesMany(*option) ? "..." : "");
    }
    out += ".TP\n" + TextLine(names);
    out += TextLine(EscapedCharacters(WithNotes(option->get_description(), OptionNotes(*option))));
  }
  return out;
}

std::string ArgumentsSection(CLI::App& app) {
  const std::vector<CLI::Option*> positionals = Positionals(app);
  if (positionals.empty()) return "";
  std::string out = ".SH ARGUMENTS\n";
  for (CLI::Option* option : positionals) {
    out += ".TP\n" + TextLine(Italic(PositionalName(*option)) + (TakesMany(*option) ? "..." : ""));
    out +=
        TextLine(EscapedCharacters(WithNotes(option->get_description(), option->get_required() ? " Required." : "")));
  }
  return out;
}

std::string PageName(const std::string& words) {
  std::string name = words;
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

std::string PageReference(const std::string& page) { return Bold(page) + "(1)"; }

std::string CommandsSection(CLI::App& app, const std::string& words) {
  const std::vector<CLI::App*> subcommands = ListedSubcommands(app);
  if (subcommands.empty()) return "";
  std::string out = ".SH COMMANDS\n";
  for (CLI::App* sub : subcommands) {
    const std::string page = PageName(words + " " + sub->get_name());
    out += ".TP\n" + TextLine(Bold(sub->get_name()));
    out += TextLine(EscapedCharacters(sub->get_description() + "; see ") + PageReference(page) + ".");
  }
  return out;
}

// The one-line summary for NAME (up to the first full stop) and the rest.
std::pair<std::string, std::string> SummaryAndRest(const std::string& description) {
  std::string flat;
  for (const std::string& line : Lines(description)) flat += (flat.empty() ? "" : " ") + Trimmed(line);
  const std::size_t stop = flat.find(". ");
  if (stop == std::string::npos) return {flat.ends_with('.') ? flat.substr(0, flat.size() - 1) : flat, ""};
  return {flat.substr(0, stop), flat.substr(stop + 2)};
}

}  // namespace

Description ReadDescription(std::string_view text) {
  const std::vector<std::string> lines = Lines(text);
  if (lines.empty() || !lines.front().starts_with("see:")) {
    throw std::runtime_error("the first line must name the pages to read on: see: guide/PAGE.md ...");
  }
  Description d;
  std::istringstream pages(lines.front().substr(4));
  for (std::string page; pages >> page;) d.see.push_back(page);
  if (d.see.empty()) throw std::runtime_error("the see: line names no page");
  if (lines.size() < 2 || !Trimmed(lines[1]).empty())
    throw std::runtime_error("a blank line must follow the see: line");
  for (std::size_t i = 2; i < lines.size(); ++i) d.body += lines[i] + "\n";
  return d;
}

std::vector<Command> Commands(CLI::App& program) {
  std::vector<Command> all{{&program, program.get_name(), program.get_name(), ""}};
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Command parent = all[i];
    for (CLI::App* sub : ListedSubcommands(*parent.app)) {
      const std::string words = parent.words + " " + sub->get_name();
      all.push_back({sub, words, PageName(words), parent.page});
    }
  }
  // Parents before their subcommands, siblings in the help's order.
  std::stable_sort(all.begin(), all.end(), [](const Command& a, const Command& b) {
    const std::size_t depth_a = static_cast<std::size_t>(std::count(a.words.begin(), a.words.end(), ' '));
    const std::size_t depth_b = static_cast<std::size_t>(std::count(b.words.begin(), b.words.end(), ' '));
    return depth_a < depth_b;
  });
  return all;
}

std::string Escaped(std::string_view text) { return TextLine(EscapedCharacters(text)); }

std::string Page(const Command& command, const Description& description, const std::string& version,
                 const std::string& date) {
  CLI::App& app = *command.app;
  const auto [summary, rest] = SummaryAndRest(app.get_description());
  std::string out;
  out += ".\\\" Written by pellam-man from the command definitions of the pellam program and\n";
  out += ".\\\" docs/man/" + command.page + ".txt: edit those, not this page.\n";
  out += ".TH " + EscapedCharacters(Upper(command.page), false) + " 1 \"" + date + "\" \"Pellam " + version +
         "\" \"Pellam manual\"\n";
  out += ".SH NAME\n" + TextLine(EscapedCharacters(command.page) + " \\- " + EscapedCharacters(summary));

  out += ".SH SYNOPSIS\n";
  std::string usage = Bold(command.words);
  if (!Named(app).empty()) usage += " [" + Italic("OPTIONS") + "]";
  for (CLI::Option* positional : Positionals(app)) usage += " " + PositionalUsage(*positional);
  if (!ListedSubcommands(app).empty()) {
    usage += " " + (app.get_require_subcommand_min() > 0 ? Italic("COMMAND") : "[" + Italic("COMMAND") + "]");
  }
  out += TextLine(usage);

  out += ".SH DESCRIPTION\n";
  if (!rest.empty()) out += ".PP\n" + TextLine(EscapedCharacters(rest));
  out += Paragraphs(description.body, true, description.body_line);
  out += Paragraphs(app.get_footer(), false);
  out += ArgumentsSection(app);
  out += OptionsSection(app);
  out += CommandsSection(app, command.words);

  out += ".SH \"SEE ALSO\"\n";
  std::vector<std::string> pages;
  if (!command.parent.empty()) {
    if (command.parent != "pellam") pages.push_back(PageReference("pellam"));
    pages.push_back(PageReference(command.parent));
  }
  std::string related;
  for (std::size_t i = 0; i < pages.size(); ++i) related += (i == 0 ? "" : ", ") + pages[i];
  if (!related.empty()) out += TextLine(related);
  out += ".PP\n";
  std::string read = "Pellam's documentation, in the source tree and under share/doc/pellam once installed: ";
  for (std::size_t i = 0; i < description.see.size(); ++i) {
    read += (i == 0                            ? ""
             : i + 1 == description.see.size() ? " and "
                                               : ", ") +
            std::string("docs/") + description.see[i];
  }
  try {
    out += TextLine(EscapedCharacters(read + "."));
  } catch (const std::runtime_error& e) {
    throw DescriptionFault(1, e.what());  // a name of the see: line
  }
  // A section's first paragraph needs no paragraph macro of its own.
  std::string page;
  bool after_heading = false;
  for (const std::string& line : Lines(out)) {
    if (after_heading && line == ".PP") continue;
    after_heading = line.starts_with(".SH ");
    page += line + "\n";
  }
  return page;
}

}  // namespace pellam::man
