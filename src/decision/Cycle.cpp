// The decision cycle: waits for a complete model, stays quiet while casting and
// between decisions, then picks one behaviour.
#include "decision/Cycle.h"

#include <cmath>

#include "abilities/Casting.h"
#include "abilities/Queries.h"
#include "abilities/SpellTable.h"
#include "decision/Classes.h"
#include "decision/Combat.h"
#include "decision/LootDeath.h"
#include "decision/OutOfCombat.h"
#include "decision/Outcomes.h"
#include "decision/Situation.h"
#include "engine/Engine.h"
#include "navigation/FarmCircuit.h"
#include "navigation/MovementOrders.h"
#include "platform/Clock.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr double kThrottleMs = 1100.0;
constexpr double kUntouchedTargetMs = 15000.0;

// Why the player's target is to be dropped now, by the first cause that
// holds; nullptr to keep it.
const Outcome* TargetToDrop(Engine& e, const TCreature& player, const TCreature& target, double now) {
  if (target.DropTarget) return &outcome::kUntargetFlagged;
  if (player.TargetSlot == e.world.PlayerSlot) return &outcome::kUntargetSelf;
  if (target.Name != "PasDeCible" && target.HP == 0 && target.LastUpdate > e.world.TargetAcquiredTime) {
    return &outcome::kUntargetDead;  // dead, with data newer than the last target change
  }
  if (player.TargetSlot == player.PetSlot) return &outcome::kUntargetPet;
  // Untouched at full health for too long.
  if (ElapsedMs(now, e.world.TargetAcquiredTime) > kUntouchedTargetMs && target.MaxHP > 0 &&
      Fraction(target.HP, target.MaxHP) == 1.0) {
    return &outcome::kUntargetUntouched;
  }
  return nullptr;
}

// The approach key walks her to her target until she is near it. The stop
// order only releases keys and does not end that walk (no movement key is
// pressed), and the game refuses a spell with a cast time started while she
// walks; so the first order after an approach that does not approach again
// starts with a press of the forward key, which the stop order then releases.
// Every combat order starts with the stop; an order out of combat that does
// not (a buff's tap) gets it after the press, or she would walk on.
void EndApproach(Engine& e, std::string& order) {
  const std::string press = Cat("C00{", e.nav.KeyForward, " down}|");
  order = order.starts_with(StopKeys(e.nav)) ? Cat(press, order) : Cat(press, Mouvement_Stop(e), "|", order);
}

// Out of combat, whether the player's class stays in its rotation: a hunter
// feigning death.
bool HoldsCombat(Engine& e, const TCreature& player) {
  const ClassRules* rules = ClassOf(player);
  return rules != nullptr && !rules->combat_aura.empty() &&
         ChercheBuff(e.world, e.logs, e.world.PlayerSlot, rules->combat_aura);
}

}  // namespace

bool EnoughInfoInPossession(Engine& e) {
  e.logs.Trace("EnoughInfoInPossession");
  const NavigationState& n = e.nav;
  const TCreature* player = e.world.Player();
  const bool enough = !n.KeyTurnLeft.empty() && !n.KeyTurnRight.empty() && !n.KeyForward.empty() &&
                      !n.KeyBackward.empty() && player != nullptr && !player->Zone.empty();
  if (!enough) {
    e.logs.Trace(
        Cat("<- : ", n.KeyTurnLeft, " -> : ", n.KeyTurnRight, " ", "^ : ", n.KeyForward, " ", "v : ", n.KeyBackward));
  }
  return enough;
}

void Deciblage(Engine& e, std::string& order) {
  e.logs.Trace("Deciblage");
  e.world.TargetAcquiredTime = e.Now();
  // A click on the player's own frame, then Escape.
  order = "S02L056-072|C03{ESC}";
}

void IA(Engine& e, std::string& order) {
  e.logs.Trace("IA");
  Decided(e, {});  // nothing recorded yet: a failure half way leaves no stale label
  if (!EnoughInfoInPossession(e)) {
    order.clear();
    e.logs.LogMessage("chargement des donnees");
    Decided(e, outcome::kLoading);
    return;
  }
  if (e.nav.CycleFarm[1].X == 0) LoadCycleFarm(e);

  TCreature& player = *e.world.Player();
  if (player.Casting || player.Channeling) {
    order.clear();
    Decided(e, player.Casting ? outcome::kCasting : outcome::kChannelling);
    return;
  }

  const double now = e.Now();
  if (std::fabs(ElapsedMs(now, e.decision.LastDecisionTime)) < kThrottleMs) {
    order.clear();
    Decided(e, outcome::kThrottled);
    return;
  }
  e.decision.LastDecisionTime = now;
  // A cast the game refused for want of aim leaves no cooldown behind.
  TakeBackRefusedCast(e);

  if (player.IsDead) {
    order.clear();
    GestionMort(e, order);
    return;
  }

  // Automatic untargeting; a dead enemy stays targeted while its loot runs out of combat.
  if (const TCreature* target = e.world.At(player.TargetSlot);
      target != nullptr && (e.decision.LootState == 0 || player.InCombat)) {
    if (const Outcome* cause = TargetToDrop(e, player, *target, now)) {
      e.logs.LogMessage(Cat("Deciblage automatique de la cible ", target->Name));
      Deciblage(e, order);
      Decided(e, *cause);
      return;
    }
  }

  if (player.TurnRequested) {
    const std::string stop = Mouvement_Stop(e);
    order = Cat(stop, "|", Mouvement_TurnLeft(e, 135));
    player.TurnRequested = false;
    Decided(e, outcome::kTurn);
    return;
  }

  MiseAJourCooldown(e);

  // An approach under way ends before the next order, unless that order
  // approaches again (see EndApproach).
  const bool approached = e.decision.approaching || e.decision.pull_approaching;
  const bool pull_approached = e.decision.pull_approaching;
  e.decision.approaching = e.decision.pull_approaching = false;
  if (player.InCombat || HoldsCombat(e, player)) {
    e.decision.pull_approach_slot = 0;  // a fight: whatever pull she walked for is over
    std::string combat;
    GestionCombat(e, combat);
    order = Cat(Mouvement_Stop(e), "|", combat);
    if (approached && !e.decision.approaching && !combat.empty()) EndApproach(e, order);
  } else {
    order.clear();
    GestionHorsCombat(e, order);
    // The way to a corpse after a fight's approach is left alone: only the
    // walk to a pull's target is ended.
    if (pull_approached && !e.decision.pull_approaching && !order.empty()) EndApproach(e, order);
  }
}

}  // namespace pellam
