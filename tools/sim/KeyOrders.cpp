#include "sim/KeyOrders.h"

#include <algorithm>

#include "abilities/KeyTable.h"
#include "engine/Engine.h"
#include "play/Session.h"
#include "pellam/Cp1252Text.h"
#include "sim/SimPlatform.h"

namespace pellam::sim {
namespace {

constexpr int32_t kMaxDelay = 99;  // delays above are written "99" anyway

// The bar character separates commands, so "C00g|C11h" has one separator and counts 2. An empty
// text counts 1.
std::size_t CommandCount(const std::string& order) {
  return static_cast<std::size_t>(std::count(order.begin(), order.end(), '|')) + 1;
}

}  // namespace

std::string KeyOrders::GroupOf(const std::string& class_name) {
  // Feminine forms share their class's keys.
  static const std::pair<const char*, const char*> kClasses[] = {
      {"Démoniste", "Démoniste"}, {"Chaman", "Chaman"},         {"Prêtre", "Prêtre"},
      {"Prêtresse", "Prêtre"},    {"Chasseur", "Chasseur"},     {"Chasseresse", "Chasseur"},
      {"Druide", "Druide"},       {"Druidesse", "Druide"},      {"Mage", "Mage"},
  };
  // The literals are UTF-8 while class_name is Windows-1252, so the name is converted before the
  // comparison and the group before it is returned.
  for (const auto& [name, group] : kClasses) {
    if (cli::Utf8ToCp1252(name).value() == class_name) return cli::Utf8ToCp1252(group).value();
  }
  return {};
}

KeyOrders::KeyOrders(const Scenario& scenario, const MovementKeys& keys) {
  // The rows' orders are built by the library on an engine of our own, so
  // that the engine under simulation keeps its trace to itself.
  SimPlatform scratch_platform;
  Engine scratch(scratch_platform);
  scratch.nav.KeyTurnLeft = keys.left;
  scratch.nav.KeyTurnRight = keys.right;
  scratch.nav.KeyForward = keys.forward;
  scratch.nav.KeyBackward = keys.backward;

  const std::string group = GroupOf(scenario.character.class_name);
  const auto groups = KeyTableGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // The first group, consumables and macros, is on every bar.
    if (g != 0 && groups[g].Name != group) continue;
    for (const KeyRow& row : groups[g].Rows) {
      if (!row.Race.empty() && row.Race != scenario.character.race) continue;
      for (int32_t delay = 0; delay <= kMaxDelay; ++delay) {
        const std::string order = BuildKeyOrder(scratch, row, delay);
        Entry& entry = by_order_[order];
        const std::string name(row.Name);
        if (std::find(entry.spells.begin(), entry.spells.end(), name) == entry.spells.end()) {
          entry.spells.push_back(name);
        }
        entry.key = std::string(row.Key);
        entry.stops = row.Shape == KeyShape::StopThenTap;
        longest_ = std::max(longest_, CommandCount(order));
      }
    }
  }

  // Settle every order that more than one action builds.
  std::map<std::string, const Binding*> binding_of;
  for (const Binding& b : scenario.bindings) binding_of[b.key] = &b;
  std::map<std::string, bool> binding_used;
  for (auto& [order, entry] : by_order_) {
    if (entry.spells.size() == 1) {
      chosen_[order] = entry.spells.front();
      continue;
    }
    const auto it = binding_of.find(entry.key);
    std::string list;
    for (const std::string& s : entry.spells) list += (list.empty() ? "" : ", ") + cli::Cp1252ToUtf8Text(s);
    if (it == binding_of.end()) {
      throw play::ScriptError(scenario.file, scenario.character.line, "",
                              "the key " + cli::Cp1252ToUtf8Text(entry.key) + " triggers " + list +
                                  " in the key table; say which the bar holds: [bindings] " +
                                  cli::Cp1252ToUtf8Text(entry.key) + " = ...");
    }
    const Binding& b = *it->second;
    if (std::find(entry.spells.begin(), entry.spells.end(), b.spell) == entry.spells.end()) {
      throw play::ScriptError(scenario.file, b.line, b.key,
                              cli::Cp1252ToUtf8Text(b.spell) + " is not on this key; it triggers " + list);
    }
    chosen_[order] = b.spell;
    binding_used[b.key] = true;
  }
  for (const Binding& b : scenario.bindings) {
    if (!binding_used[b.key]) {
      throw play::ScriptError(scenario.file, b.line, cli::Cp1252ToUtf8Text(b.key),
                              "this key is not shared by two actions of the class's key table; no binding is needed");
    }
  }
}

std::optional<KeyOrders::Match> KeyOrders::MatchAt(const std::vector<play::Command>& commands,
                                                   std::size_t at) const {
  for (std::size_t n = std::min(longest_, commands.size() - std::min(at, commands.size())); n >= 1; --n) {
    std::string text;
    for (std::size_t i = at; i < at + n; ++i) {
      if (i > at) text += '|';
      text += commands[i].text;
    }
    const auto it = chosen_.find(text);
    if (it != chosen_.end()) return Match{it->second, n, by_order_.at(text).stops};
  }
  return std::nullopt;
}

}  // namespace pellam::sim
