#pragma once
// An engine started on a chosen ManaCooldowns.txt, with a player in slot 1,
// and helpers to read the trace lines a call wrote.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/TestEngine.h"
#include "engine/Engine.h"

namespace pellam::testing {

// One spell of ManaCooldowns.txt: four CR LF lines.
inline std::string SpellGroup(std::string_view name, std::string_view costs, std::string_view levels,
                              std::string_view cooldown_ms) {
  std::string out;
  for (std::string_view line : {name, costs, levels, cooldown_ms}) {
    out.append(line);
    out.append("\r\n");
  }
  return out;
}

class AbilitiesTest : public ::testing::Test {
 protected:
  // Writes the spell file, runs the start-up and puts a player in slot 1.
  void StartWith(const std::string& mana_cooldowns) {
    t.dir.Write("ManaCooldowns.txt", mana_cooldowns);
    t.Start();
    e().world.PlayerSlot = 1;
    TCreature& player = Player();
    player.Id = 101;
    player.Name = "Joueur";
    player.Level = 60;
    player.Mana = 5000;
    player.RaceName = "Orc";
    player.EquippedItems[TCreature::kRangedSlot].Equipped = 1;
  }

  Engine& e() { return t.e(); }
  TCreature& Player() { return e().world.CreaturesTab[1]; }

  // Lines written to the shared trace and message list after this point.
  void Mark() { mark_ = t.Mark(); }
  std::vector<std::string> SinceMark() { return t.LinesSince(mark_); }

  // Message boxes whose text begins with `prefix`.
  std::vector<std::string> BoxesStartingWith(std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& text : t.platform.message_boxes) {
      if (text.starts_with(prefix)) out.push_back(text);
    }
    return out;
  }

  TestEngine t;
  std::size_t mark_ = 0;
};

}  // namespace pellam::testing
