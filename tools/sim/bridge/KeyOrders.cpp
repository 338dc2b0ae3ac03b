#include "sim/bridge/KeyOrders.h"

#include <algorithm>

#include "abilities/KeyTable.h"
#include "decision/RuleCatalogue.h"
#include "host/Tooling.h"
#include "pellam/Cp1252Text.h"
#include "platform/ManualPlatform.h"
#include "sim/scenario/ScenarioError.h"

namespace pellam::sim {
namespace {

constexpr int32_t kMaxDelay = 99;  // delays above are written "99" anyway

std::size_t CommandCount(const std::string& order) {
  return static_cast<std::size_t>(std::count(order.begin(), order.end(), '|')) + 1;
}

}  // namespace

std::string KeyOrders::GroupOf(const std::string& class_name) {
  // The key table's groups carry the classes' names; a feminine form shares its class's keys.
  const ClassEntry* c = FindClass(class_name);
  return c != nullptr ? std::string(c->name) : std::string();
}

KeyOrders::KeyOrders(const Scenario& scenario, const MovementKeys& keys) {
  // The rows' orders are built by the library on an engine of our own, so
  // that the engine under simulation keeps its trace to itself.
  ManualPlatform scratch_platform;
  ToolEngine scratch(scratch_platform);
  scratch.UseMovementKeys(keys);

  const std::string group = GroupOf(scenario.character.class_name);
  const auto groups = KeyTableGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // The first group, consumables and macros, is on every bar.
    if (g != 0 && groups[g].name != group) continue;
    for (const KeyRow& row : groups[g].rows) {
      if (!row.race.empty() && row.race != scenario.character.race) continue;
      for (int32_t delay = 0; delay <= kMaxDelay; ++delay) {
        const std::string order = scratch.KeyOrder(row, delay);
        Entry& entry = by_order_[order];
        const std::string name(row.name);
        if (std::find(entry.spells.begin(), entry.spells.end(), name) == entry.spells.end()) {
          entry.spells.push_back(name);
        }
        entry.key = std::string(row.key);
        entry.stops = row.shape == KeyShape::kStopThenTap;
        longest_ = std::max(longest_, CommandCount(order));
      }
    }
  }

  // Every action of each key, over all the orders it builds.
  std::map<std::string, std::vector<std::string>> rows_of_key;
  for (const auto& [order, entry] : by_order_) {
    std::vector<std::string>& rows = rows_of_key[entry.key];
    for (const std::string& spell : entry.spells) {
      if (std::find(rows.begin(), rows.end(), spell) == rows.end()) rows.push_back(spell);
    }
  }
  auto list_of = [](const std::vector<std::string>& spells) {
    std::string list;
    for (const std::string& s : spells) list += (list.empty() ? "" : ", ") + cli::Cp1252ToUtf8Text(s);
    return list;
  };
  // The bars: the binding of each key, her own bar's and each shape's.
  std::map<std::string, std::map<std::string, const Binding*>> bars;
  for (const Binding& b : scenario.bindings) {
    const auto rows = rows_of_key.find(b.key);
    if (rows == rows_of_key.end() || rows->second.size() < 2) {
      throw ScenarioError(scenario.file, b.line, cli::Cp1252ToUtf8Text(b.key),
                          "this key is not shared by two actions of the class's key table; no binding is needed");
    }
    if (std::find(rows->second.begin(), rows->second.end(), b.spell) == rows->second.end()) {
      throw ScenarioError(scenario.file, b.line, cli::Cp1252ToUtf8Text(b.key),
                          cli::Cp1252ToUtf8Text(b.spell) + " is not on this key; it triggers " + list_of(rows->second));
    }
    bars[b.shape][b.key] = &b;
  }
  bars[""];  // her own bar, even without a binding
  for (const ShapeKind& shape : scenario.shapes) bars[shape.aura];

  // Her own bar settles every order that more than one action builds; a
  // shape's bar holds its own bindings and hers on the other keys.
  const auto& own = bars[""];
  for (const auto& [order, entry] : by_order_) {
    const std::vector<std::string>& rows = rows_of_key[entry.key];
    const auto it = own.find(entry.key);
    if (rows.size() > 1 && it == own.end()) {
      throw ScenarioError(scenario.file, scenario.character.line, "",
                          "the key " + cli::Cp1252ToUtf8Text(entry.key) + " triggers " + list_of(rows) +
                              " in the key table; say which the bar holds: [bindings] " +
                              cli::Cp1252ToUtf8Text(entry.key) + " = ...");
    }
    const std::string& mine = it == own.end() ? entry.spells.front() : it->second->spell;
    for (const auto& [shape, bar] : bars) {
      const auto in_shape = bar.find(entry.key);
      chosen_[shape][order] = in_shape == bar.end() ? mine : in_shape->second->spell;
    }
  }
}

std::optional<KeyOrders::Match> KeyOrders::MatchAt(const std::vector<orders::Command>& commands, std::size_t at) const {
  for (std::size_t n = std::min(longest_, commands.size() - std::min(at, commands.size())); n >= 1; --n) {
    std::string text;
    for (std::size_t i = at; i < at + n; ++i) {
      if (i > at) text += '|';
      text += commands[i].text;
    }
    const auto& own = chosen_.at("");
    const auto it = own.find(text);
    if (it != own.end()) return Match{it->second, n, by_order_.at(text).stops, text};
  }
  return std::nullopt;
}

const std::string& KeyOrders::SpellIn(const Match& match, const std::string& shape) const {
  const auto bar = chosen_.find(shape);
  if (bar == chosen_.end()) return match.spell;
  const auto it = bar->second.find(match.order);
  return it == bar->second.end() ? match.spell : it->second;
}

}  // namespace pellam::sim
