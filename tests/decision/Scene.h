#pragma once
// A started engine with a player, a target and a pet written straight into
// the model, every action of the key table castable (cost 10 from level 1,
// cooldown 1000 ms), and a manual clock.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/TestEngine.h"
#include "engine/Engine.h"

namespace pellam::testing {

// ManaCooldowns.txt with every action of the key table (and the soul and
// health stone creations) except the names in `without`.
std::string SpellFile(const std::vector<std::string>& without = {});

class Scene {
 public:
  static constexpr int32_t kPlayer = 1;
  static constexpr int32_t kTarget = 2;
  static constexpr int32_t kPet = 3;

  // Player "Moi" of class `class_name`, level 60, Tauren, 1000/1000 health and
  // mana, in Durotar, a wand equipped, targeting "Sanglier" (100/100, slot 2,
  // also the enemy), with a pet "Familier" (500/500, happiness 3, slot 3).
  explicit Scene(std::string_view class_name, const std::vector<std::string>& unknown_spells = {});

  Engine& e() { return t.e(); }
  TCreature& player() { return At(kPlayer); }
  TCreature& target() { return At(kTarget); }
  TCreature& pet() { return At(kPet); }
  TCreature& At(int32_t slot) { return *e().world.At(slot); }

  // Puts the aura in the creature's first free buff place.
  static void Aura(TCreature& c, std::string_view name);
  static void Debuff(TCreature& c, std::string_view name);
  void Bag(int index, std::string_view name, int32_t count);
  // Health and power of the player as fractions of 1000.
  void Health(int32_t hp) { player().HP = hp; }
  void Power(int32_t mana) { player().Mana = mana; }
  // Starts the spell's cooldown: every cast of it is refused until it runs out.
  void Refuse(std::string_view spell);
  void NoPet() { player().PetSlot = 0; }

  std::string Combat();
  std::string OutOfCombat();
  // Advances the clock by `ms` and runs one decision cycle.
  std::string Cycle(double ms = 1100);

  std::string_view rule() { return e().decision.last_rule; }
  bool Logged(std::string_view line) const { return t.Traced(line); }
  bool Journaled(std::string_view text);

  TestEngine t;
};

inline constexpr std::string_view kStop = "C00{Q up}|C00{D up}|C00{Z up}";

// One row of a rule table test: a situation, the order it must give and the
// label of what gives it (a rule row, or the cycle's outcome when none does).
struct RuleCase {
  std::string_view what;
  std::function<void(Scene&)> setup;
  std::string_view order;
  std::string_view rule;
};

// Checks each case on a fresh scene of `class_name`: `base`, then the case's
// setup, then one decision of the branch; its order and rule label must be the
// case's. The combat table puts the player in combat before `base`.
void RunCombatTable(std::string_view class_name, const std::function<void(Scene&)>& base,
                    const std::vector<RuleCase>& cases);
void RunOutOfCombatTable(std::string_view class_name, const std::function<void(Scene&)>& base,
                         const std::vector<RuleCase>& cases);

}  // namespace pellam::testing
