#pragma once
// The character's action bars, read back through the library's own key
// table: an order's commands are matched against the order each row of the
// key table builds (the consumables and macros, and the group of the
// character's class), for every delay, so that "C00g|C11h" is the
// voidwalker's summoning as a whole and not two separate taps.
//
// Where rows of the group share one key, the scenario's bindings say which
// action the bar holds on it: [bindings] for her own bar, [bindings SHAPE]
// for the bar of a shape (a druid's forms each have one), which holds its
// own bindings and her own bar's on every other key. A key triggers what the
// bar holds on it, whatever delay the order gives it.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Tooling.h"
#include "orders/OrderDecoder.h"
#include "sim/scenario/Scenario.h"

namespace pellam::sim {

class KeyOrders {
 public:
  struct Match {
    std::string spell;         // Windows-1252: the action her own bar holds for it
    std::size_t commands = 0;  // how many commands of the order it spans
    bool stops = false;        // the row starts with the stop order
    std::string order;         // the commands matched, for SpellIn
  };

  // Throws ScenarioError (at the binding's line, or the [character]
  // section's) when a shared key has no binding on her own bar, or a binding
  // names an action its key does not have or a key no two actions share.
  KeyOrders(const Scenario& scenario, const MovementKeys& keys);

  // The key-table action that starts at command `at`, the longest first.
  std::optional<Match> MatchAt(const std::vector<orders::Command>& commands, std::size_t at) const;
  // The action that the bar of the shape with this aura (empty: her own)
  // holds for a match.
  const std::string& SpellIn(const Match& match, const std::string& shape) const;

  // The key-table group used for a class name ("Prêtresse" uses "Prêtre"); empty when none.
  static std::string GroupOf(const std::string& class_name);

 private:
  struct Entry {
    std::vector<std::string> spells;  // every row that builds this very order
    std::string key;                  // the row's first key
    bool stops = false;
  };
  std::map<std::string, Entry> by_order_;  // order text -> rows
  // Per bar (the shape's aura; "" for her own): order text -> the bar's action.
  std::map<std::string, std::map<std::string, std::string>> chosen_;
  std::size_t longest_ = 1;
};

}  // namespace pellam::sim
