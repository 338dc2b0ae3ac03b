#pragma once
// The checks of a setup, one per file the library's start-up reads, each
// turning what the library's reader found into findings.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/ComparedTexts.h"
#include "check/GameNames.h"
#include "check/Setup.h"
#include "findings/Finding.h"
#include "pellam/Cp1252Text.h"

namespace pellam::check {

using findings::Finding;
using findings::Severity;
using Findings = std::vector<Finding>;

// A text of the library's (Windows-1252) as findings show it.
inline std::string Utf8(std::string_view cp1252) { return cli::Cp1252ToUtf8Text(cp1252); }

// The character the rules are checked for: all three given, or none.
struct Character {
  Named class_name;
  Named race;
  int32_t level = 0;
};

// The lines of a file that a setting of Params.ini names, read as the
// library reads it; nullopt after a finding at that setting's line when the
// file is missing, is no regular file or cannot be read. `what` says what
// the library loses without it.
std::optional<std::vector<std::string>> ReadNamedFile(Setup& setup, const std::string& path, const SettingKey& setting,
                                                      const std::string& what, Findings& out);

// A file of the library's (Windows-1252) that looks like UTF-8, as an editor
// set to UTF-8 saves it: a finding of `severity` at its first accented line,
// saying who writes the file that way and what the library then gets wrong.
// True when the file looks so.
bool CheckSavedAsUtf8(const std::string& file, const std::vector<std::string>& lines, Severity severity,
                      const std::string& written_by, const std::string& consequence, Findings& out);

// Whether Params.ini is a text the library can read its settings from: a
// file saved as UTF-16 is one finding, not one for each setting it seems to
// lack, and nothing else is checked.
bool CheckParamsIsText(const Setup& setup, Findings& out);

// Params.ini: the keys start-up reads, the radix, the path settings, and the
// files they name (the add-on's save file, ManaCooldowns.txt, the logs).
void CheckParams(Setup& setup, Findings& out);

// The add-on's save file through the game-text reader: its marker, its
// structure lines, and the texts the behaviours compare that it lacks.
void CheckSaveFile(Setup& setup, const std::vector<ComparedText>& compared, Findings& out);

// What CheckSpellFile loaded besides the engine's spell tables.
struct LoadedSpells {
  std::string file;                             // ManaCooldowns.txt where the library opens it
  std::map<std::string, std::size_t> left_out;  // a left-out group's name, and its bad line (from 1)
};

// ManaCooldowns.txt through the spell-file reader, which fills the engine's
// spell tables; nullopt when the file could not be read (nothing loaded).
std::optional<LoadedSpells> CheckSpellFile(Setup& setup, Findings& out);

// Each rule of the character's class (its pull and the closing rules too)
// none of whose spells can be cast at the character's level, from the tables
// CheckSpellFile loaded: so the user sees which behaviours the character loses.
void CheckRuleSpells(Setup& setup, const LoadedSpells& spells, const Character& character, Findings& out);

// The zones whose path file is checked: `zone` alone when given, else every
// zone of the table whose PathFile<n>.txt is present under TraceRep.
std::vector<int32_t> PathFileZones(Setup& setup, std::optional<int32_t> zone);

// Each zone's path file (missing is an error) through the path workbench's
// check for its zone's circuit, at `level` when given.
void CheckPathFiles(Setup& setup, const std::vector<int32_t>& zones, std::optional<int32_t> level, Findings& out);

}  // namespace pellam::check
