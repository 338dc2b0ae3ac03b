// `pellam check`: a setup read the way the library's start-up reads it, by
// the library's own readers on an engine of the checker's own that writes
// nothing, and what they find, as findings.
//
//   pellam check                     (the current directory)
//   pellam check ~/bot --class warlock --race orc --level 12 --zone Durotar
#include "check/CheckCommand.h"
#include "pellam/ShownText.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "check/Checks.h"
#include "decision/RuleCatalogue.h"
#include "paths/Arguments.h"
#include "paths/Workbench.h"
#include "pellam/Command.h"
#include "support/Text.h"

namespace pellam::check {
namespace {

using namespace pellam::cli;

// Holds the parsed options; AddCheckCommand binds each field to an option, so the values here are
// the defaults. The level is an optional because it may be given without a class, and its absence
// has to be told from a number.
struct CheckArgs {
  std::string dir = ".";
  std::string class_name, race, zone;
  std::optional<int32_t> level;
  bool strict = false;
  bool json = false;
};

int Fault(const std::string& text) {
  std::cerr << "pellam check: " << cli::ShownText(text) << "\n";
  return kExitUsage;
}

// --class or --race as a name of the table, or (a class only when no known
// name is close) as given.
std::optional<Named> ResolveName(NameKind kind, const std::string& option, const std::string& text, Findings& notes) {
  const auto named = FindGameName(kind, text);
  if (!named) {
    Fault(option + ": '" + text + "' holds a character the game's texts (Windows-1252) cannot hold");
    return std::nullopt;
  }
  if (named->row != nullptr) return named;
  const std::string near = NearestGameName(kind, text);
  if (kind == NameKind::kClass) {
    if (!near.empty()) {
      Fault(option + ": no class is named '" + text + "'; did you mean '" + near + "'?");
      return std::nullopt;
    }
    std::string closing;
    for (const RuleEntry& rule : ClosingRuleEntries())
      closing += (closing.empty() ? "" : ", ") + std::string(rule.label);
    notes.push_back({Severity::kInfo, "", 0, "class-without-rules",
                     "the library has no rules for the class \"" + text + "\" (it plays " +
                         GameNameList(NameKind::kClass) + "): only the closing rules " + closing + " are checked",
                     ""});
  } else if (!near.empty()) {
    notes.push_back({Severity::kInfo, "", 0, "race-untested",
                     "the race \"" + text + "\" is not \"" + near +
                         "\": the library compares races byte for byte, and no rule or key is for this one",
                     ""});
  }
  return named;
}

// The words of `text` in lines of at most 88 columns, the later lines indented.
std::string Wrap(const std::string& text, std::size_t indent) {
  // Builds the lines greedily: a word joins the current line while the line, one space and the
  // word fit the width. A line of 80 columns takes a word of 7 (80 + 1 + 7 = 88), but a word of 8
  // makes 89 and starts the next line.
  constexpr std::size_t kWidth = 88;
  std::string out, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // Columns, not bytes: a UTF-8 character counts once.
    const auto columns = [](const std::string& s) {
      // UTF-8 continuation bytes have the top bits 10, so leaving them out counts characters: "é"
      // is the two bytes C3 A9, of which only C3 counts.
      return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
    };
    // A word longer than the width is not split; it stands on a line of its own. The break puts
    // down the indent alone and the word follows directly, without the joining space of the other
    // branch.
    if (!line.empty() && columns(line) + 1 + columns(word) > kWidth) {
      out += line + "\n";
      line = std::string(indent, ' ');
    } else if (!line.empty()) {
      line += ' ';
    }
    line += word;
    start = end + 1;
  }
  return out + line + "\n";
}

std::string Help() {
  return Wrap("Reads the setup exactly as the library's start-up does when the host runs from DIR, with the "
              "library's own readers, and writes nothing there (no log, no journal line, no path file). Relative "
              "paths in Params.ini start at DIR. It checks:",
              0) +
         Wrap("- Params.ini: every key start-up reads (an empty TraceRep is the current directory), a TraceRep "
              "that does not end with a path separator, BaseColorNumber (a whole number of 2 to 86; whether it is "
              "the add-on's radix cannot be checked without the game), and the files and directory the settings "
              "name;",
              2) +
         Wrap("- the add-on's save file: its chainesWOW marker, its lines without a quoted text, and the texts the "
              "behaviours compare that its table lacks: " +
                  ComparedTextsHelp() + ";",
              2) +
         Wrap("- ManaCooldowns.txt: its line count, fields that are no whole number, groups left out, names without "
              "a key; with --class, --race and --level (all three), every rule of the class (its pull and the "
              "closing rules too) none of whose spells can be cast at that level;",
              2) +
         Wrap("- path files: with --zone the zone's PathFile<n>.txt, which must exist, else every one present, "
              "as 'pellam paths check' checks it (for --level's band of the circuit when given).",
              2) +
         "\n" +
         Wrap("Classes: " + GameNameList(NameKind::kClass) + "; any other class has only the closing rules.", 2) +
         Wrap("Races: " + GameNameList(NameKind::kRace) + "; any other is taken as written.", 2) + "\n" +
         "Each finding is one line: FILE:LINE: SEVERITY: MESSAGE (FIX), then a summary line.\n"
         "Exit status: 0 no errors, 1 errors (or warnings with --strict), 2 DIR or its Params.ini\n"
         "cannot be read, or an option is wrong.\n\n" +
         kChecksNote;
}

int Check(const CheckArgs& a) {
  Findings notes;
  std::optional<Character> character;
  if (!a.class_name.empty()) {
    const auto class_name = ResolveName(NameKind::kClass, "--class", a.class_name, notes);
    if (!class_name) return kExitUsage;
    const auto race = ResolveName(NameKind::kRace, "--race", a.race, notes);
    if (!race) return kExitUsage;
    character = Character{*class_name, *race, *a.level};
  }
  std::optional<int32_t> zone;
  if (!a.zone.empty()) {
    std::string error;
    zone = paths::ParseZone(a.zone, &error);
    if (!zone) return Fault("--zone: " + error);
  }

  std::string error;
  const std::unique_ptr<Setup> setup = Setup::Read(a.dir, &error);
  if (!setup) return Fault(error);
  Findings found;
  if (CheckParamsIsText(*setup, found)) {
    CheckParams(*setup, found);
    const std::vector<int32_t> zones = PathFileZones(*setup, zone);
    CheckSaveFile(*setup, ComparedTexts(zones, character ? &*character : nullptr), found);
    if (const auto spells = CheckSpellFile(*setup, found); spells && character) {
      CheckRuleSpells(*setup, *spells, *character, found);
    }
    CheckPathFiles(*setup, zones, a.level, found);
  }
  found.insert(found.begin(), notes.begin(), notes.end());

  findings::Print(std::cout, found, a.json);
  const std::size_t errors = findings::CountOf(found, Severity::kError);
  const std::size_t warnings = findings::CountOf(found, Severity::kWarning);
  if (!a.json) {
    const std::size_t infos = findings::CountOf(found, Severity::kInfo);
    std::cout << "read " << cli::ShownText(Join(setup->files_read(), ", ")) << ": " << errors
              << (errors == 1 ? " error, " : " errors, ") << warnings << (warnings == 1 ? " warning, " : " warnings, ")
              << infos << (infos == 1 ? " info\n" : " infos\n");
  }
  return errors > 0 || (a.strict && warnings > 0) ? kExitFailed : kExitOk;
}

}  // namespace

void AddCheckCommand(CLI::App& program, int& exit_code) {
  auto* c = program.add_subcommand("check", "check a setup: Params.ini and the files it names");
  // The options keep references to these fields and are filled in after this function has
  // returned; the callback's copy of the shared pointer keeps the fields alive until then.
  // exit_code is captured by reference, so it must outlive the parsing too.
  auto a = std::make_shared<CheckArgs>();
  c->add_option("dir", a->dir, "the directory the host runs from, which holds Params.ini (default: here)")
      ->type_name("DIR");
  auto* class_option =
      c->add_option("--class", a->class_name, "the character's class: the game's name or the English word")
          ->type_name("CLASS");
  auto* race_option =
      c->add_option("--race", a->race, "the character's race: the game's name or the English word")->type_name("RACE");
  auto* level_option = c->add_option("--level", a->level, "the character's level")
                           ->type_name("LEVEL")
                           ->check(CLI::Range(1, paths::Workbench::kTopLevel));
  // Class needs race and level, and race needs class, so a race cannot come without a level
  // either. Level alone stays allowed, since it also picks the band for the path files.
  class_option->needs(race_option)->needs(level_option);
  race_option->needs(class_option);
  c->add_option("--zone", a->zone, "the zone farmed, by id or name: its path file must be there")->type_name("ZONE");
  c->add_flag("--strict", a->strict, "warnings fail the check too (exit 1)");
  c->add_flag("--json", a->json, "one JSON object with the list of findings");
  // The help text is built when the command is registered, not when help is asked for.
  c->footer(Help());
  c->callback([a, &exit_code] { exit_code = Check(*a); });
}

}  // namespace pellam::check
