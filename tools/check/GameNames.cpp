#include "check/GameNames.h"

#include <vector>

#include "decision/RuleCatalogue.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Nearest.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam::check {
namespace {

using K = NameKind;

// The classes in the order of the library's class table; the races its rules
// and key rows name.
const GameName kNames[] = {
    {K::kClass, "Démoniste"_w, {}, "warlock"},
    {K::kClass, "Chaman", {}, "shaman"},
    {K::kClass, "Prêtre"_w, "Prêtresse"_w, "priest"},
    {K::kClass, "Chasseur", "Chasseresse", "hunter"},
    {K::kClass, "Druide", "Druidesse", "druid"},
    {K::kClass, "Mage", {}, "mage"},
    {K::kRace, "Orc", {}, "orc"},
    {K::kRace, "Troll", {}, "troll"},
    {K::kRace, "Mort-vivant", {}, "undead"},
};

// The names a user may write for a row, in Windows-1252, lower-cased A to Z.
std::vector<std::string> Spellings(const GameName& row) {
  // Only A to Z are folded, so "PRêTRE" matches "Prêtre" but "PRÊTRE" does not. The English word
  // is used as it stands, so the table must hold it in lower case.
  std::vector<std::string> out = {LowerAscii(row.game), std::string(row.english)};
  if (!row.feminine.empty()) out.push_back(LowerAscii(row.feminine));
  return out;
}

}  // namespace

std::span<const GameName> GameNames() { return kNames; }

std::optional<Named> FindGameName(NameKind kind, std::string_view text) {
  const auto cp1252 = cli::Utf8ToCp1252(text);
  if (!cp1252) return std::nullopt;
  const std::string wanted = LowerAscii(*cp1252);
  for (const GameName& row : kNames) {
    if (row.kind != kind) continue;
    for (const std::string& spelling : Spellings(row)) {
      // Whatever form was typed, the masculine one is returned: "priest" and "Prêtresse" both give
      // "Prêtre".
      if (spelling == wanted) return Named{&row, std::string(row.game)};
    }
  }
  return Named{nullptr, *cp1252};
}

std::string NearestGameName(NameKind kind, std::string_view text) {
  std::vector<std::string> spellings;
  for (const GameName& row : kNames) {
    if (row.kind != kind) continue;
    for (const std::string_view name : {row.game, row.feminine, row.english}) {
      if (!name.empty()) spellings.push_back(cli::Cp1252ToUtf8Text(name));
    }
  }
  std::vector<std::string> lowered;
  // Keeps the same order as spellings, so that an index found in one serves for the other. The
  // views below point into these strings, which must not change while they are in use.
  for (const std::string& s : spellings) lowered.push_back(LowerAscii(s));
  std::vector<std::string_view> views(lowered.begin(), lowered.end());
  const std::string near = cli::NearestName(LowerAscii(text), views);
  for (std::size_t i = 0; i < lowered.size(); ++i) {
    // Gives back the name in its table spelling instead of the lowered one. An empty result
    // matches nothing, because empty names were not collected.
    if (lowered[i] == near) return spellings[i];
  }
  return {};
}

std::string GameNameList(NameKind kind) {
  std::string out;
  for (const GameName& row : kNames) {
    if (row.kind != kind) continue;
    if (!out.empty()) out += ", ";
    out += cli::Cp1252ToUtf8Text(row.game);
    if (!row.feminine.empty()) out += " or " + cli::Cp1252ToUtf8Text(row.feminine);
    out += " (" + std::string(row.english) + ")";
  }
  return out;
}

const ClassEntry* RulesOfClass(const Named& named) {
  if (named.row == nullptr || named.row->kind != NameKind::kClass) return nullptr;
  for (const ClassEntry& rules : ClassCatalogue()) {
    if (rules.name == named.row->game) return &rules;
  }
  return nullptr;
}

}  // namespace pellam::check
