#include "play/Why.h"

#include "engine/Engine.h"
#include "play/Texts.h"

namespace pellam::play {

DecidedState ReadDecidedState(const Engine& engine) {
  DecidedState state;
  const World& world = engine.world;
  const TCreature* player = world.At(world.PlayerSlot);
  // The default state keeps player false, which StateLine tests before it uses any other field.
  if (player == nullptr) return state;
  static constexpr const char* kPowerKinds[] = {"mana", "rage", "focus", "energy"};
  state.player = true;
  state.hp = player->HP;
  state.maxhp = player->MaxHP;
  // Types past the four names are shown by number, so 1 gives "rage" and 6 gives "power 6".
  state.power_kind =
      player->PowerType < 4 ? kPowerKinds[player->PowerType] : "power " + std::to_string(player->PowerType);
  state.power = player->Mana;
  state.maxpower = player->MaxMana;
  state.zone = Cp1252ToUtf8Text(player->Zone);
  state.x = player->X;
  state.y = player->Y;
  state.combat = player->InCombat;
  // A target record with this name counts as no target, just like an empty slot.
  if (const TCreature* target = world.At(player->TargetSlot); target != nullptr && target->Name != "PasDeCible") {
    state.target = true;
    state.target_name = Cp1252ToUtf8Text(target->Name);
    state.target_hp = target->HP;
    state.target_maxhp = target->MaxHP;
  }
  return state;
}

Why ReadWhy(const Engine& engine, DecidedState before) {
  return {Cp1252ToUtf8Text(engine.decision.last_rule), Cp1252ToUtf8Text(engine.decision.last_reason),
          std::move(before)};
}

std::string StateLine(const DecidedState& s) {
  if (!s.player) return "no player record yet";
  std::string line = "health " + std::to_string(s.hp) + "/" + std::to_string(s.maxhp) + ", " + s.power_kind + " " +
                     std::to_string(s.power) + "/" + std::to_string(s.maxpower) + ", ";
  if (s.target) {
    line += "target " + s.target_name + " " + std::to_string(s.target_hp) + "/" + std::to_string(s.target_maxhp);
  } else {
    line += "no target";
  }
  line += ", at " + std::to_string(s.x) + "," + std::to_string(s.y) + " in " + (s.zone.empty() ? "no zone" : s.zone);
  line += s.combat ? ", in combat" : ", out of combat";
  return line;
}

}  // namespace pellam::play
