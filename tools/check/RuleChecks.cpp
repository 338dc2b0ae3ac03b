// What each rule of a class may cast, against the spell tables and the key
// table, at the character's level and for its race.
#include <algorithm>

#include "abilities/KeyTable.h"
#include "check/Checks.h"
#include "decision/RuleCatalogue.h"

namespace pellam::check {
namespace {

// Why a spell cannot be cast, in the order the reasons are looked for: a
// spell without a key is refused whatever the file says.
enum class Why {
  kCastable,
  kNoKey,          // no row of the key table
  kOtherRaceKeys,  // rows only for other races
  kLeftOut,        // its group in the file is left out
  kNotInFile,
  kNeverCastable,  // rank 1 has level 0
  kAboveLevel,     // rank 1 comes at a higher level
};

// What StateOf found for one spell. Apart from spell and why, each field holds a meaningful value
// only for the reason named beside it. The spell is a view, so the text handed to StateOf must
// outlive the state.
struct SpellState {
  std::string_view spell;
  Why why = Why::kCastable;
  int32_t from_level = 0;  // kAboveLevel
  std::string races;       // kOtherRaceKeys: "Troll"
  std::size_t line = 0;    // kLeftOut: the bad line
};

SpellState StateOf(std::string_view spell, const ToolEngine& tables, const LoadedSpells& loaded, const Character& c) {
  SpellState state;
  state.spell = spell;
  bool keyed = false, for_race = false;
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) {
      if (row.name != spell) continue;
      keyed = true;
      if (KeyRowIsForRace(row, c.race.game)) {
        for_race = true;
      } else if (state.races.find(Utf8(row.race)) == std::string::npos) {
        state.races += (state.races.empty() ? "" : ", ") + Utf8(row.race);
      }
    }
  }
  if (!keyed || !for_race) {
    state.why = keyed ? Why::kOtherRaceKeys : Why::kNoKey;
    return state;
  }
  const SpellPrice price = tables.PriceOf(spell, c.level);
  if (!price.in_table) {
    const auto left_out = loaded.left_out.find(std::string(spell));
    state.why = left_out != loaded.left_out.end() ? Why::kLeftOut : Why::kNotInFile;
    if (left_out != loaded.left_out.end()) state.line = left_out->second;
    return state;
  }
  if (price.learned()) return state;
  state.from_level = price.first_rank_level;
  state.why = state.from_level == 0 ? Why::kNeverCastable : Why::kAboveLevel;
  return state;
}

std::string Describe(const SpellState& s) {
  const std::string name = "\"" + Utf8(s.spell) + "\"";
  switch (s.why) {
    case Why::kNoKey: return name + " has no key in the library's key table";
    case Why::kOtherRaceKeys: return name + " has a key only for " + s.races;
    case Why::kLeftOut: return name + "'s group is left out (line " + std::to_string(s.line) + ")";
    case Why::kNotInFile: return name + " is not in the file";
    case Why::kNeverCastable: return name + " has level 0 for rank 1, so it is never cast";
    case Why::kAboveLevel: return name + " from level " + std::to_string(s.from_level);
    case Why::kCastable: break;
  }
  return name;
}

// Reasons the spell file can mend.
bool Fixable(Why why) { return why == Why::kNotInFile || why == Why::kLeftOut || why == Why::kNeverCastable; }

}  // namespace

void CheckRuleSpells(Setup& setup, const LoadedSpells& spells, const Character& c, Findings& out) {
  const ToolEngine& tables = setup.engine();
  const std::string level = std::to_string(c.level);
  const ClassEntry* rules = RulesOfClass(c.class_name);
  for (const RuleEntry& rule : rules != nullptr ? rules->Rules() : ClosingRuleEntries()) {
    if (rule.spells.empty() || !rule.IsForRace(c.race.game)) continue;
    std::vector<SpellState> states;
    for (const std::string_view spell : rule.spells) states.push_back(StateOf(spell, tables, spells, c));
    const auto is = [&](auto test) { return std::any_of(states.begin(), states.end(), test); };
    if (is([](const SpellState& s) { return s.why == Why::kCastable; })) continue;

    std::string why;
    for (const SpellState& s : states) why += (why.empty() ? "" : "; ") + Describe(s);
    const std::string head = Utf8(rule.section) + " rule " + std::string(rule.label) + " (" + Utf8(rule.reason) + ")";
    if (is([](const SpellState& s) { return Fixable(s.why); })) {
      std::string fix;
      auto also = [&](Why reason, const char* text) {
        if (is([reason](const SpellState& s) { return s.why == reason; })) {
          fix += (fix.empty() ? "" : "; ") + std::string(text);
        }
      };
      also(Why::kNotInFile, "add the spells missing from the file");
      also(Why::kLeftOut, "correct the lines that are not whole numbers");
      also(Why::kNeverCastable, "give rank 1 the level the spell is learnt at");
      out.push_back(Finding{Severity::kWarning, spells.file, 0, "rule-spells-missing",
                            head + " can cast none of its spells at level " + level + ": " + why, fix});
    } else if (is([](const SpellState& s) { return s.why == Why::kAboveLevel; })) {
      int32_t first = 0;
      for (const SpellState& s : states) {
        if (s.why == Why::kAboveLevel && (first == 0 || s.from_level < first)) first = s.from_level;
      }
      out.push_back(Finding{Severity::kInfo, spells.file, 0, "rule-above-level",
                            head + " waits for level " + std::to_string(first) + ": " + why, ""});
    } else {
      out.push_back(Finding{Severity::kInfo, spells.file, 0, "rule-without-key",
                            head + " can cast none of its spells: " + why + ", so its casts are always refused", ""});
    }
  }
}

}  // namespace pellam::check
