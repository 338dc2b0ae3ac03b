#include "sim/world/DeathCauses.h"

#include <algorithm>

#include "sim/world/Casting.h"

namespace pellam::sim {
namespace {

constexpr std::size_t kOutnumberedBy = 3;

}  // namespace

const char* DeathCauseName(DeathCause cause) {
  switch (cause) {
    case DeathCause::kNoCombatRules: return "no-combat-rules";
    case DeathCause::kNoTarget: return "no-target";
    case DeathCause::kOutOfPower: return "out-of-power";
    case DeathCause::kOutOfRange: return "out-of-range";
    case DeathCause::kFledInto: return "fled-into";
    case DeathCause::kOutnumbered: return "outnumbered";
    case DeathCause::kOther: return "other";
  }
  return "other";
}

const std::array<DeathCause, kDeathCauseCount>& DeathCauses() {
  static constexpr std::array<DeathCause, kDeathCauseCount> kAll = {
      DeathCause::kNoCombatRules, DeathCause::kNoTarget,    DeathCause::kOutOfPower, DeathCause::kOutOfRange,
      DeathCause::kFledInto,      DeathCause::kOutnumbered, DeathCause::kOther};
  return kAll;
}

void DeathWitness::Forget(Ms t) {
  const Ms from = t - kWindowMs;
  while (!frames_.empty() && frames_.front().t <= from) frames_.pop_front();
  while (!blows_.empty() && blows_.front().t <= from) blows_.pop_front();
  while (!notices_.empty() && notices_.front().t <= from) notices_.pop_front();
}

void DeathWitness::Frame(Ms t, bool living_target, bool power_short) {
  frames_.push_back({t, living_target, power_short});
  Forget(t);
}

void DeathWitness::Struck(Ms t, const Named& by, double amount, bool living_target) {
  blows_.push_back({t, by, amount, living_target});
}

void DeathWitness::Tried(Ms t, const std::string& spell, const std::string& refused) {
  casts_.push_back({t, spell, refused});
  while (casts_.size() > std::max(kEvidenceCasts, kRangeCasts)) casts_.pop_front();
}

void DeathWitness::Noticed(Ms t, const Named& creature, bool fleeing) { notices_.push_back({t, creature, fleeing}); }

DeathEvidence DeathWitness::Judge(Ms t, bool has_rules, bool living_target) {
  Forget(t);
  DeathEvidence d;
  d.casts.assign(casts_.end() - static_cast<std::ptrdiff_t>(std::min(casts_.size(), kEvidenceCasts)), casts_.end());
  for (const Blow& b : blows_) {
    auto striker = std::find_if(d.struck_by.begin(), d.struck_by.end(),
                                [&](const DeathEvidence::Striker& s) { return s.who.name == b.by.name; });
    if (striker == d.struck_by.end()) {
      d.struck_by.push_back({b.by, 0, 0});
      striker = d.struck_by.end() - 1;
    }
    ++striker->blows;
    striker->damage += b.amount;
  }

  const bool struck_without_target =
      std::any_of(blows_.begin(), blows_.end(), [](const Blow& b) { return !b.living_target; });
  const bool always_short =
      !frames_.empty() && std::all_of(frames_.begin(), frames_.end(), [](const FrameNote& f) { return f.power_short; });
  bool range_refused = casts_.size() >= kRangeCasts;
  for (std::size_t i = casts_.size() - std::min(casts_.size(), kRangeCasts); i < casts_.size(); ++i) {
    range_refused = range_refused && casts_[i].refused == kRefusedOutOfRange && casts_[i].t > t - kWindowMs;
  }
  const bool fled_into = std::any_of(notices_.begin(), notices_.end(), [&](const Notice& n) {
    return n.fleeing && std::any_of(d.struck_by.begin(), d.struck_by.end(),
                                    [&](const DeathEvidence::Striker& s) { return s.who.name == n.creature.name; });
  });

  if (!has_rules) {
    d.cause = DeathCause::kNoCombatRules;
  } else if (!living_target && struck_without_target) {
    d.cause = DeathCause::kNoTarget;
  } else if (always_short) {
    d.cause = DeathCause::kOutOfPower;
  } else if (range_refused) {
    d.cause = DeathCause::kOutOfRange;
  } else if (fled_into) {
    d.cause = DeathCause::kFledInto;
  } else if (d.struck_by.size() >= kOutnumberedBy) {
    d.cause = DeathCause::kOutnumbered;
  } else {
    d.cause = DeathCause::kOther;
  }
  *this = DeathWitness();
  return d;
}

}  // namespace pellam::sim
