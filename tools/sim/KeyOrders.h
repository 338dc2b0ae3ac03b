#pragma once
// The character's action bar, read back through the library's own key table:
// an order's commands are matched against the order each row of the key table
// builds (the consumables and macros, and the group of the character's class),
// for every delay, so that "C00g|C11h" is the voidwalker's summoning as a
// whole and not two separate taps. Where rows of the group share one key, the
// scenario's bindings say which action the bar holds on it.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "play/OrderDecoder.h"
#include "sim/Scenario.h"

namespace pellam::sim {

struct MovementKeys {
  std::string left, right, forward, backward;
};

class KeyOrders {
 public:
  struct Match {
    std::string spell;        // Windows-1252
    std::size_t commands = 0; // how many commands of the order it spans
    bool stops = false;       // the row starts with the stop order
  };

  // Throws play::ScriptError (at the binding's line, or the [character]
  // section's) when a shared key has no binding or a binding names an action
  // its key does not have.
  KeyOrders(const Scenario& scenario, const MovementKeys& keys);

  // The key-table action that starts at command `at`, the longest first.
  std::optional<Match> MatchAt(const std::vector<play::Command>& commands, std::size_t at) const;

  // The key-table group used for a class name ("Prêtresse" uses "Prêtre"); empty when none.
  static std::string GroupOf(const std::string& class_name);

 private:
  struct Entry {
    std::vector<std::string> spells;  // every row that builds this very order
    std::string key;                  // the row's first key
    bool stops = false;
  };
  std::map<std::string, Entry> by_order_;  // order text -> rows
  std::map<std::string, std::string> chosen_;  // order text -> the bar's action
  std::size_t longest_ = 1;
};

}  // namespace pellam::sim
