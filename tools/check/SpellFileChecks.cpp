// ManaCooldowns.txt as start-up loads it into the spell tables.
#include <algorithm>
#include <map>
#include <set>

#include "abilities/KeyTable.h"
#include "abilities/SpellTable.h"
#include "check/Checks.h"
#include "pellam/Nearest.h"
#include "support/FieldSplitter.h"
#include "support/Text.h"

namespace pellam::check {
namespace {

std::vector<std::string_view> KeyedNames() {
  std::set<std::string_view> names;
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) names.insert(row.name);
  }
  return {names.begin(), names.end()};
}

std::string Lines(std::size_t first, std::size_t last) {
  return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

std::optional<LoadedSpells> CheckSpellFile(Setup& setup, Findings& out) {
  if (!setup.read().settings.trace_rep_usable) return std::nullopt;  // reported with Params.ini
  const std::string file = setup.TraceRepFile("ManaCooldowns.txt");
  const auto lines = ReadNamedFile(setup, file, kTraceRepKey, "every spell is refused", out);
  if (!lines) return std::nullopt;
  LoadedSpells loaded{file, {}};
  CheckSavedAsUtf8(file, *lines, Severity::kWarning, "the library reads",
                   "a spell name with accents matches no spell of the key table", out);
  auto add = [&](Severity severity, std::size_t line, const char* code, std::string message, std::string fix) {
    out.push_back(Finding{severity, file, static_cast<int32_t>(line), code, std::move(message), std::move(fix)});
  };

  const SpellFileRead read = setup.engine().ReadSpellFile(*lines);
  if (read.groups == 0) {
    add(Severity::kError, 0, "no-spells", "the file holds no whole group of four lines: the character casts nothing",
        "write four lines per spell: its name, its costs, its levels, its cooldown");
  }
  if (!read.whole_groups()) {
    const std::size_t first_ignored = read.lines - read.lines % 4 + 1;
    add(Severity::kError, first_ignored, "line-count",
        std::to_string(read.lines) + " lines, not a multiple of 4: start-up shows \"Nb de lignes non multiple de 4\" " +
            "and ignores the last " + std::to_string(read.lines % 4) + (read.lines % 4 == 1 ? " line" : " lines"),
        "every spell takes four lines: its name, costs, levels and cooldown; empty lines count too");
  }
  std::set<std::size_t> left_out_names;
  for (const SpellFileBadGroup& bad : read.left_out) {
    const std::size_t name_line = 4 * static_cast<std::size_t>(bad.group - 1);
    left_out_names.insert(name_line);
    loaded.left_out.emplace((*lines)[name_line], bad.line + 1);
    const std::string& text = (*lines)[bad.line];
    const std::string field = bad.field == 0 ? text : GetField(text, bad.field, ';', setup.messenger());
    const std::string what = bad.field == 0 ? "the cooldown" : "field " + std::to_string(bad.field);
    add(Severity::kError, bad.line + 1, "bad-number",
        what + " \"" + Utf8(QuoteLine(field)) + "\" is not a whole number: the group of \"" +
            Utf8((*lines)[name_line]) + "\" (" + Lines(name_line + 1, name_line + 4) + ") is left out",
        "write whole numbers without blanks, fields separated by ';'");
  }
  if (read.groups_beyond > 0) {
    add(Severity::kWarning, 4 * read.groups + 1, "beyond-table",
        std::to_string(read.groups_beyond) + " groups after the 999th are ignored", "");
  }

  const std::vector<std::string_view> keyed = KeyedNames();
  std::map<std::string, std::size_t> first_line;
  for (std::size_t k = 0; k < read.groups; ++k) {
    const std::size_t line = 4 * k;
    if (left_out_names.count(line)) continue;
    const std::string& name = (*lines)[line];
    if (const auto [at, added] = first_line.emplace(name, line); !added) {
      add(Severity::kWarning, line + 1, "duplicate-spell",
          "\"" + Utf8(name) + "\" is already on line " + std::to_string(at->second + 1) +
              ": the library uses the first, never this group",
          "remove one of the two groups");
      continue;
    }
    if (std::binary_search(keyed.begin(), keyed.end(), std::string_view(name))) continue;
    const std::string near = cli::NearestName(name, keyed);
    add(Severity::kWarning, line + 1, "no-key",
        "\"" + Utf8(name) + "\" has no key in the library's key table: it can never be cast",
        near.empty() ? "names are compared byte for byte with 'pellam reference keys'"
                     : "did you mean \"" + Utf8(near) + "\"? Names are compared byte for byte");
  }
  return loaded;
}

}  // namespace pellam::check
