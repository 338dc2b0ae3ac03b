#include "decision/LootDeath.h"

#include "abilities/Queries.h"
#include "decision/Outcomes.h"
#include "decision/Situation.h"
#include "engine/Engine.h"
#include "navigation/Geometry.h"
#include "navigation/MovementController.h"
#include "navigation/MovementOrders.h"
#include "platform/Clock.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr double kLootWaitMs = 4500.0;  // loot positions before this are stale
constexpr double kCorpseReach = 30.0;

void ForgetLootPoint(Engine& e) {
  e.world.LootClickX = 0;
  e.world.LootClickY = 768;
}

}  // namespace

void GestionLoot(Engine& e, std::string& order) {
  e.logs.Trace("GestionLoot");
  DecisionState& d = e.decision;
  const TCreature* player = e.world.Player();
  if (player != nullptr && player->IsDead) d.LootState = 0;

  switch (d.LootState) {
    case 1:
      e.logs.LogMessage("Recherche Loot");
      order = "C40;|S41S";  // the loot key ";" after 40 delay units, then a mouse command after 41
      Decided(e, outcome::kLootKey);
      d.LootStartTime = e.Now();
      d.LootState = 2;
      break;
    case 2:
      if (ElapsedMs(e.Now(), d.LootStartTime) > kLootWaitMs) d.LootState = 3;
      ForgetLootPoint(e);
      e.world.LootClickReady = false;
      order = "P0001";
      Decided(e, outcome::kLootWait);
      break;
    case 3:
      if (e.world.LootClickReady) d.LootState = 4;
      order = "P0001";
      Decided(e, outcome::kLootPoint);
      break;
    case 4:
      if (e.world.LootClickX != 0 && e.world.LootClickY != 768) {
        order = Cat("S01R", e.world.LootClickX, "-", e.world.LootClickY, "|P0460");
        Decided(e, outcome::kLootClick);
      }
      ForgetLootPoint(e);
      d.LootState = 0;
      break;
    default:  // idle, or a value no step knows
      break;
  }
}

void GestionMort(Engine& e, std::string& order) {
  e.logs.Trace("GestionMort");
  TCreature* player = e.world.Player();
  if (player == nullptr || !player->IsDead) return;

  if (!ChercheBuff(e.world, e.logs, e.world.PlayerSlot, "Fantôme"_w)) {
    // Release the spirit: the button of the dialog shown after death.
    e.logs.LogMessage(Cat("MORT A : ", player->CorpseX, " , ", player->CorpseY));
    order = "S00L513-200";
    Decided(e, outcome::kRelease);
    return;
  }
  if (player->CorpseX == 0 || player->CorpseY == 0) {
    Decided(e, outcome::kNoCorpse);  // wait for the corpse's position
    return;
  }

  // The walk takes 30.0 as arrived and stops there: the click covers 30.0 too.
  const double distance = DistancePoints(e, player->X, player->Y, player->CorpseX, player->CorpseY);
  if (distance > kCorpseReach) {
    e.logs.LogMessage("MOUVEMENT");
    MoveTo(e, player->CorpseX, player->CorpseY, order);
    Decided(e, outcome::kCorpseRun);
  } else {
    e.logs.LogMessage("CLIC DE REZ");
    order = Cat(Mouvement_Stop(e), "|S10L513-200");
    player->IsDead = false;
    e.logs.Trace2("Rez");
    Decided(e, outcome::kResurrect);
  }
}

}  // namespace pellam
