#pragma once
// Why the character died, decided by the world from its own truth (where
// everyone stood, who struck whom, what the game refused), not from what
// whoever plays her believed. The world keeps a witness of the last seconds; at a
// death it names one cause, the first of this list that holds:
//
//   no-combat-rules  her class has no rules in combat: the library leaves her
//                    alone in a fight
//   no-target        she had no living creature targeted when she died, and a
//                    blow struck her while she had none in the last 10 s
//   out-of-power     for the whole of the last 10 s, or of the time since she
//                    last came to life (the run's start, her resurrection) where
//                    that is shorter, her power was below the cost of every
//                    spell of her class's combat rules that costs power and
//                    that she can cast in the shape she is in (whether she
//                    tried none or only ones refused for power)
//   out-of-range     her last 3 casts, all in the last 10 s, were refused for
//                    range
//   fled-into        in the last 10 s a creature other than her target noticed
//                    her while she walked away from her target, and struck her
//   outnumbered      three or more creatures struck her in the last 10 s
//   other            none of these
//
// The evidence goes with the cause: her last casts and refusals, and who
// struck her in the last 10 s.
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "sim/world/Events.h"

namespace pellam::sim {

enum class DeathCause { kNoCombatRules, kNoTarget, kOutOfPower, kOutOfRange, kFledInto, kOutnumbered, kOther };
inline constexpr std::size_t kDeathCauseCount = 7;

// The cause's name as the summary, the timeline and the picture write it ("no-target").
const char* DeathCauseName(DeathCause cause);
// Every cause, in the order they are tried.
const std::array<DeathCause, kDeathCauseCount>& DeathCauses();

struct DeathEvidence {
  struct Attempt {
    Ms t = 0;
    std::string spell;    // Windows-1252
    std::string refused;  // why the game refused it; empty when it was cast
  };
  struct Striker {
    Named who;
    int blows = 0;
    double damage = 0;
  };
  DeathCause cause = DeathCause::kOther;
  std::vector<Attempt> casts;      // her last casts and refusals, oldest first
  std::vector<Striker> struck_by;  // who struck her in the last 10 s, in the order they first did
};

// What her class's combat rules hold, as whoever plays her says.
struct ClassCombat {
  bool has_rules = true;
  std::vector<std::string> spells;  // Windows-1252: every spell the rules may cast, once each
};

class DeathWitness {
 public:
  static constexpr Ms kWindowMs = 10000;
  static constexpr std::size_t kRangeCasts = 3;
  static constexpr std::size_t kEvidenceCasts = 6;

  // At the end of each frame she lives through: whether she has a living
  // creature targeted, and whether her power is short of every combat spell.
  void Frame(Ms t, bool living_target, bool power_short);
  // A blow that struck her.
  void Struck(Ms t, const Named& by, double amount, bool living_target);
  // A cast she tried: `refused` says why the game refused it, empty when cast.
  void Tried(Ms t, const std::string& spell, const std::string& refused);
  // A creature noticed her; `fleeing` when she was walking away from her
  // target (another creature) as it did.
  void Noticed(Ms t, const Named& creature, bool fleeing);

  // The cause of a death at `t`, with its evidence; then the witness starts afresh.
  DeathEvidence Judge(Ms t, bool has_rules, bool living_target);

 private:
  struct FrameNote {
    Ms t;
    bool living_target, power_short;
  };
  struct Blow {
    Ms t;
    Named by;
    double amount;
    bool living_target;
  };
  struct Notice {
    Ms t;
    Named creature;
    bool fleeing;
  };
  // Forgets what is older than the window before `t`; keeps the last casts for the evidence.
  void Forget(Ms t);

  std::deque<FrameNote> frames_;
  std::deque<Blow> blows_;
  std::deque<Notice> notices_;
  std::deque<DeathEvidence::Attempt> casts_;
};

}  // namespace pellam::sim
