#include "reference/Tables.h"

#include <set>

#include "abilities/KeyTable.h"
#include "decision/Outcomes.h"
#include "decision/RuleCatalogue.h"
#include "host/Tooling.h"
#include "model/Zones.h"
#include "navigation/FarmCircuit.h"
#include "pellam/Columns.h"
#include "pellam/Cp1252Text.h"
#include "platform/ManualPlatform.h"
#include "support/Text.h"

namespace pellam::reference {
namespace {

using cli::Columns;

using cli::Cp1252ToUtf8Text;
using cli::Json;

// Names, reasons and titles pass through here before they reach a table or JSON. Rule labels do
// not: they are copied as they are, so they must stay plain ASCII.
std::string Utf8(std::string_view cp1252) { return Cp1252ToUtf8Text(cp1252); }

// An empty text in the library's tables means "there is none", and JSON shows that as null rather
// than as an empty string.
Json TextOrNull(std::string_view cp1252) { return cp1252.empty() ? Json() : Json(Utf8(cp1252)); }

// ---- zones

// The name of a zone's path file as the library makes it (without TraceRep).
std::string PathFile(int32_t zone) {
  ManualPlatform platform;
  const ToolEngine engine(platform);
  return engine.PathFileName(zone);
}

std::string ZonesText() {
  Columns table;
  table.Row({"id", "zone", "path file"});
  // Zone numbers start at 1 and kNamedZones is itself a valid number, hence the <= here and in
  // ZonesJson.
  for (int32_t id = 1; id <= kNamedZones; ++id) table.Row({std::to_string(id), Utf8(ZoneName(id)), PathFile(id)});
  return table.Text();
}

Json ZonesJson() {
  Json zones = Json::array();
  for (int32_t id = 1; id <= kNamedZones; ++id) {
    zones.push_back({{"id", id}, {"name", Utf8(ZoneName(id))}, {"path_file", PathFile(id)}});
  }
  return zones;
}

// ---- circuits

std::string Levels(const CircuitRow& row) {
  // The row open at both ends must be tested first: the next test would also match it and print
  // kAnyLevel as if it were a real minimum. With bounds 10 and 20 the result is "10 to 20"; with
  // 10 and kAnyLevel it is "10 and up".
  if (row.min_level == kAnyLevel && row.max_level == kAnyLevel) return "any";
  if (row.max_level == kAnyLevel) return std::to_string(row.min_level) + " and up";
  if (row.min_level == kAnyLevel) return "up to " + std::to_string(row.max_level);
  return std::to_string(row.min_level) + " to " + std::to_string(row.max_level);
}

// An open end becomes null, so a JSON reader need not know the marker value.
Json Bound(int32_t level) { return level == kAnyLevel ? Json() : Json(level); }

std::string CircuitsText() {
  Columns table;
  table.Row({"zone", "levels", "waypoints, in the order walked"});
  for (const CircuitRow& row : CircuitTable()) {
    std::string points;
    for (const TPoint& p : row.points)
      points += (points.empty() ? "" : "  ") + std::to_string(p.X) + "," + std::to_string(p.Y);
    table.Row({Utf8(row.zone), Levels(row), points});
  }
  return table.Text() + "A level of 0 (not yet known) counts as the lowest; a zone without a row has no circuit.\n";
}

Json CircuitsJson() {
  Json circuits = Json::array();
  for (const CircuitRow& row : CircuitTable()) {
    Json points = Json::array();
    // Each waypoint becomes a two-number array, [X, Y]; the walking order is the array's order.
    for (const TPoint& p : row.points) points.push_back({p.X, p.Y});
    circuits.push_back({{"zone", Utf8(row.zone)},
                        {"min_level", Bound(row.min_level)},
                        {"max_level", Bound(row.max_level)},
                        {"waypoints", points}});
  }
  return circuits;
}

// ---- classes

// "W1-W17", or the one label of a list of one.
std::string LabelRange(const std::vector<RuleEntry>& rows) {
  if (rows.empty()) return "none";
  if (rows.size() == 1) return std::string(rows.front().label);
  return std::string(rows.front().label) + "-" + std::string(rows.back().label);
}

std::string ClassTitle(const ClassEntry& c) {
  return c.feminine.empty() ? Utf8(c.name) : Utf8(c.name) + " (" + Utf8(c.feminine) + ")";
}

std::vector<std::string> Labels(const std::vector<RuleEntry>& rows) {
  std::vector<std::string> labels;
  for (const RuleEntry& row : rows) labels.emplace_back(row.label);
  return labels;
}

std::string ClassesText() {
  Columns table;
  table.Row({"class", "feminine", "combat", "out of combat", "pull", "combat also with aura"});
  for (const ClassEntry& c : ClassCatalogue()) {
    std::string combat;
    for (const RuleListEntry& list : c.combat) combat += (combat.empty() ? "" : "; ") + LabelRange(list.rows);
    if (combat.empty()) combat = "none";
    if (c.rotation_by_shape) combat = "by shape: " + combat;
    table.Row({Utf8(c.name), c.feminine.empty() ? "-" : Utf8(c.feminine), combat, LabelRange(c.out_of_combat),
               c.pull ? std::string(c.pull->label) : "none", c.combat_aura.empty() ? "-" : Utf8(c.combat_aura)});
  }
  return table.Text() + "Out of combat every class ends with the closing rules " +
         Join(Labels(ClosingRuleEntries()), ", ") + ";\nany other class has only these, and no combat rules.\n";
}

Json ClassesJson() {
  Json classes = Json::array();
  for (const ClassEntry& c : ClassCatalogue()) {
    Json combat = Json::array();
    for (const RuleListEntry& list : c.combat) {
      combat.push_back({{"section", Utf8(list.title)}, {"rules", Labels(list.rows)}});
    }
    classes.push_back({{"name", Utf8(c.name)},
                       {"feminine", TextOrNull(c.feminine)},
                       {"combat", combat},
                       {"rotation_by_shape", c.rotation_by_shape},
                       {"out_of_combat", Labels(c.out_of_combat)},
                       {"pull", c.pull ? Json(std::string(c.pull->label)) : Json()},
                       {"combat_aura", TextOrNull(c.combat_aura)}});
  }
  return {{"classes", classes}, {"closing", Labels(ClosingRuleEntries())}};
}

// ---- rules

// The names the key table has keys for.
const std::set<std::string_view>& KeyedNames() {
  static const std::set<std::string_view> kNames = [] {
    std::set<std::string_view> names;
    for (const KeyGroup& group : KeyTableGroups()) {
      for (const KeyRow& row : group.rows) names.insert(row.name);
    }
    return names;
  }();
  return kNames;
}

std::string NameList(std::span<const std::string_view> names, bool mark_keyless) {
  std::string out;
  for (const std::string_view name : names) {
    out += (out.empty() ? "" : ", ") + Utf8(name);
    // The lookup takes the name as the library has it, not the converted one: an accented letter
    // is one byte in Windows-1252 but two in UTF-8, so a converted name would be wrongly marked.
    // Items are listed with mark_keyless false, so they are never looked up.
    if (mark_keyless && !KeyedNames().count(name)) out += " (no key)";
  }
  return out;
}

// The rules of one section, each with what it casts and uses.
void AddSection(Columns& table, const std::string& heading, const std::vector<RuleEntry>& rules) {
  // The empty heading sets this section apart from the one above it.
  table.Heading("");
  table.Heading(heading);
  for (const RuleEntry& r : rules) {
    // The first column stays blank to indent the rules under their heading. Race, spells and items
    // follow on rows of their own in the reason's column, and only when the rule has them.
    table.Row({"", std::string(r.label), Utf8(r.reason)});
    if (!r.race.empty()) table.Row({"", "", "  only for the race " + Utf8(r.race)});
    if (!r.spells.empty()) table.Row({"", "", "  casts " + NameList(r.spells, true)});
    if (!r.items.empty()) table.Row({"", "", "  uses " + NameList(r.items, false)});
  }
}

std::string RulesText() {
  std::string out = "The cycle's own outcomes, when no rule gives the order:\n";
  Columns cycle;
  for (const Outcome& o : CycleOutcomes()) cycle.Row({"", std::string(o.label), Utf8(o.reason)});
  out += cycle.Text();

  Columns table;
  for (const ClassEntry& c : ClassCatalogue()) {
    std::vector<RuleEntry> section;
    const std::vector<RuleEntry> rules = c.Rules();
    for (std::size_t i = 0; i < rules.size(); ++i) {
      if (rules[i].section == "closing") break;  // shown once below
      section.push_back(rules[i]);
      if (i + 1 == rules.size() || rules[i + 1].section != rules[i].section) {
        AddSection(table, ClassTitle(c) + ", " + Utf8(rules[i].section), section);
        section.clear();
      }
    }
  }
  AddSection(table, "Every class, and any other class: closing, out of combat", ClosingRuleEntries());
  out += table.Text();
  out += "A spell marked (no key) is not in the key table: its casts are always refused.\n";
  return out;
}

Json NamesJson(std::span<const std::string_view> names) {
  Json out = Json::array();
  for (const std::string_view name : names) out.push_back(Utf8(name));
  return out;
}

// Unlike RulesText, this does not stop at the closing section: each class carries everything
// RulesOf returns for it, and the section field tells the parts apart.
Json RulesJson(const std::vector<RuleEntry>& rules) {
  Json out = Json::array();
  for (const RuleEntry& r : rules) {
    Json keyless = Json::array();
    for (const std::string_view name : r.spells) {
      // The same lookup as in NameList, kept as a separate list so that the spell names themselves
      // stay unmarked.
      if (!KeyedNames().count(name)) keyless.push_back(Utf8(name));
    }
    out.push_back({{"section", Utf8(r.section)},
                   {"label", std::string(r.label)},
                   {"reason", Utf8(r.reason)},
                   {"race", TextOrNull(r.race)},
                   {"spells", NamesJson(r.spells)},
                   {"items", NamesJson(r.items)},
                   {"spells_without_key", keyless}});
  }
  return out;
}

Json AllRulesJson() {
  Json cycle = Json::array();
  for (const Outcome& o : CycleOutcomes())
    cycle.push_back({{"label", std::string(o.label)}, {"reason", Utf8(o.reason)}});
  Json classes = Json::array();
  for (const ClassEntry& c : ClassCatalogue()) {
    classes.push_back({{"name", Utf8(c.name)}, {"feminine", TextOrNull(c.feminine)}, {"rules", RulesJson(c.Rules())}});
  }
  return {{"cycle", cycle}, {"classes", classes}, {"other_classes", RulesJson(ClosingRuleEntries())}};
}

// ---- keys

std::string Delay(int32_t at) { return at == 0 ? "D" : "D+" + std::to_string(at); }

const char* ShapeName(KeyShape shape) {
  switch (shape) {
    case KeyShape::kStopThenTap: return "stop-then-tap";
    case KeyShape::kTap: return "tap";
    case KeyShape::kHold: return "hold";
    case KeyShape::kTapTap: return "tap-tap";
    case KeyShape::kTapClick: return "tap-click";
  }
  return "?";
}

// The keys of a row and when each goes, D being the delay the caller asks for.
std::pair<std::string, std::string> KeysAndDelays(const KeyRow& row) {
  const std::string key = Utf8(row.key);
  switch (row.shape) {
    case KeyShape::kStopThenTap: return {key + " (after the stop order)", "D"};
    case KeyShape::kTap: return {key, Delay(row.at)};
    case KeyShape::kHold: return {key + " held", Delay(row.at) + " to " + Delay(row.at2)};
    case KeyShape::kTapTap: return {key + ", then " + Utf8(row.key2), Delay(row.at) + ", " + Delay(row.at2)};
    case KeyShape::kTapClick: return {key + ", then a left click at 512-384", Delay(row.at) + ", " + Delay(row.at2)};
  }
  return {key, ""};
}

std::string KeysText() {
  Columns table;
  table.Row({"spell", "key", "delay", "condition"});
  for (const KeyGroup& group : KeyTableGroups()) {
    table.Heading(Utf8(group.name));
    for (const KeyRow& row : group.rows) {
      const auto [keys, delays] = KeysAndDelays(row);
      table.Row({"  " + Utf8(row.name), keys, delays, row.race.empty() ? "" : "race " + Utf8(row.race)});
    }
  }
  return table.Text() +
         "D is the delay the rule asks for (0 unless it says otherwise); a delay above 99 is written 99.\n";
}

Json KeysJson() {
  Json keys = Json::array();
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) {
      keys.push_back({{"group", Utf8(group.name)},
                      {"spell", Utf8(row.name)},
                      {"shape", ShapeName(row.shape)},
                      {"key", Utf8(row.key)},
                      {"at", row.at},
                      {"key2", TextOrNull(row.key2)},
                      {"at2", row.at2},
                      {"race", TextOrNull(row.race)}});
    }
  }
  return keys;
}

constexpr Table kTables[] = {
    {"zones", "Zones", "the zones that carry a path tree: their numbers and path files", ZonesText, ZonesJson},
    {"circuits", "Farming circuits", "each zone's farm circuit waypoints, by level band", CircuitsText, CircuitsJson},
    {"classes", "Classes", "the classes played: their names and their lists of rules", ClassesText, ClassesJson},
    {"rules", "Rules", "every rule in order: label, reason, spells and items; and the cycle's own outcomes", RulesText,
     AllRulesJson},
    {"keys", "Key table", "the key of every action: spell, key, delay and condition", KeysText, KeysJson},
};

}  // namespace

// The array is static, so the span stays valid for the whole run.
std::span<const Table> Tables() { return kTables; }

}  // namespace pellam::reference
