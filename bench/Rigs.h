// The started libraries the benchmarks drive, each an engine through the
// tools' door in a temporary directory of its own on the manual clock: a mage
// in Durotar who can fight or walk, and the colours of a full information
// line. Header only.
//
// A rig given `truncating` writes its log files the plain way, emptied and
// written anew, which is the reference the in-place writes are measured
// against in the same run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/DoorEngine.h"
#include "encoder/Encoder.h"
#include "support/Cp1252.h"

namespace pellam::bench {

inline constexpr int32_t kRadix = 86;

// A library of a benchmark's own, through the door.
using BenchLibrary = testing::DoorEngine;

// The colours of a full line: a filler record (type 14) of seventy payload
// digits, framed with its id and the add-on's checksum.
inline std::vector<int32_t> FullLine(int32_t id) {
  encoder::Filler filler;
  for (std::size_t i = 0; i < filler.digits.size(); ++i) filler.digits[i] = static_cast<int32_t>((i * 7) % 10);
  return encoder::EncodeRecord(kRadix, id, filler);
}

// A started library with a mage in Durotar, a trace already near its full length.
class MageRig {
 public:
  explicit MageRig(bool truncating) {
    t_.platform.truncating_writes = truncating;
    t_.dir.Write("ManaCooldowns.txt", SpellFile());
    t_.Start();

    auto text = [&](int32_t index, const std::string& bytes) {
      for (const auto& chunk : encoder::ChunksOf(index, bytes)) feed_.Send(t_.engine, chunk);
    };
    text(10, "Moi");
    text(11, "Sanglier");
    text(13, "PasDeCible");
    text(20, "Mage");
    text(21, "Troll");
    text(22, "Durotar");
    for (int32_t i = 0; i < 5; ++i) text(30 + i, std::string("Aura ") + char('A' + i));
    text(40, "Intelligence des arcanes");
    text(41, "Armure du mage");
    text(42, std::string("Atténuation de la magie"_w));
    text(43, "Combustion");

    encoder::PlayerProfile p;
    p.id = 10;
    p.class_text = 20;
    p.race_text = 21;
    p.level = 60;
    p.max_hp = 1000;
    p.max_power = 1000;
    p.zone_text = 22;
    feed_.Send(t_.engine, p);
    encoder::Auras auras;
    auras.id = 10;
    for (int32_t a : {40, 41, 42, 43}) auras.buffs.push_back({a, 0});
    feed_.Send(t_.engine, auras);
    encoder::Inventory bag;
    bag.mana_gems = 1;
    bag.ranged_equipped = 1;
    feed_.Send(t_.engine, bag);
  }

  // The player fighting a boar at full health.
  void Fight() {
    encoder::TargetStatus t;
    t.id = 11;
    t.hp = 80;
    t.max_hp = 80;
    t.in_combat = 1;
    feed_.Send(t_.engine, t);
    Status(1, 11);
  }
  // The player out of combat, no target: it walks and looks for one.
  void Walk() {
    encoder::TargetStatus t;
    t.id = 13;
    feed_.Send(t_.engine, t);
    Status(0, 13);
  }

  // One decision 1100 ms after the last; the player has moved on a little.
  const char* Decide(int32_t step) {
    t_.platform.AdvanceMs(1100);
    MoveOn(step);
    return t_.engine.Ordre();
  }
  // Ordre with the clock standing still: the decision cycle's throttle answers.
  const char* Ordre() { return t_.engine.Ordre(); }
  const char* Tooltip() { return t_.engine.Tooltip(); }
  // A full line through SaisieInfo, its colours then the end mark; the two
  // lines alternate so that none is dropped as a repeat.
  void Line(int32_t n) { encoder::FeedColours(t_.engine, lines_[static_cast<std::size_t>(n % 2)]); }

  void AdvanceMs(double ms) { t_.platform.AdvanceMs(ms); }
  void MoveOn(int32_t step) { t_.engine.PlacePlayer(4000 + (step % 20) * 7, 4000 + (step % 20) * 9); }
  int32_t GoodLines() const { return t_.engine.Lines().good; }

 private:
  // Spells the two scenes cast, each cheap and ready again after 1000 ms.
  static std::string SpellFile() {
    std::string out;
    const std::string_view names[] = {"Trait de feu", "Boule de feu",    "Tir",       "Attaque Mage",
                                      "Brûlure"_w,    "Macros diverses", "Boire eau", "Manger nourriture"};
    for (std::string_view name : names) out += std::string(name) + "\r\n10\r\n1\r\n1000\r\n";
    return out;
  }

  void Status(int32_t in_combat, int32_t target) {
    encoder::PlayerStatus s;
    s.id = 10;
    s.hp = 1000;
    s.power = 1000;
    s.in_combat = in_combat;
    s.x = 4000;
    s.y = 4000;
    s.target_id = target;
    feed_.Send(t_.engine, s);
  }

  BenchLibrary t_;
  encoder::LineFeeder feed_{kRadix};
  std::array<std::vector<int32_t>, 2> lines_{FullLine(1), FullLine(2)};
};

}  // namespace pellam::bench
