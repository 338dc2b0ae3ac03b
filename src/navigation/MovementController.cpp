// The movement controller: walks the player to a map position along a path
// from the path finder, steering by the bearing of the last observed step.
#include "navigation/MovementController.h"

#include "logs/Logs.h"
#include "model/World.h"
#include "model/Zones.h"
#include "navigation/Geometry.h"
#include "navigation/MovementOrders.h"
#include "navigation/NavView.h"
#include "navigation/NavigationState.h"
#include "navigation/PathFinder.h"
#include "navigation/PlayerPlace.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr double kReach = 30.0;

}  // namespace

void MoveTo(NavView v, int32_t x, int32_t y, std::string& order) {
  v.logs.Trace(Cat("MoveTo : ", x, " , ", y));
  const TPoint p = PlayerPosition(v.world);
  TCreature* player = v.world.Player();
  if (player == nullptr || p.X == 0 || p.Y == 0) {
    order = ToggleMap(v);
    return;
  }
  NavigationState& nav = v.nav;
  if (nav.PrevPosX == 0 || nav.PrevPosY == 0) {
    nav.PrevPosX = p.X;
    nav.PrevPosY = p.Y;
    order.clear();
    return;
  }
  if (DistancePoints(v, p.X, p.Y, x, y) <= kReach) {
    order = Mouvement_Stop(v);
    DetruireCurrentPath(v);
    return;
  }
  // A new target, or the same one again after its path was used up on
  // arrival: build the path from here.
  const TPoint target{x, y};
  if (nav.MoveTarget != target || !player->CurrentPath || player->CurrentPath->empty()) {
    DetruireCurrentPath(v);
    player->CurrentPath = BuildPath(v, p.X, p.Y, x, y, FindZoneID(v, player->Zone));
    nav.MoveTarget = target;
  }
  std::vector<TPoint>& path = *player->CurrentPath;
  while (!path.empty() && DistancePoints(v, p.X, p.Y, path.front().X, path.front().Y) < kReach) {
    path.erase(path.begin());
  }
  // The last point is the target, farther than kReach: the path cannot run
  // out here, but should it, the target itself is the waypoint.
  const TPoint next = path.empty() ? target : path.front();
  MoveStraightTo(v, next.X, next.Y, order);
  v.logs.LogMessage(Cat("go direct a : ", next.X, " , ", next.Y));
}

void MoveStraightTo(NavView v, int32_t x, int32_t y, std::string& order) {
  v.logs.Trace("MoveStraightTo");
  const TPoint p = PlayerPosition(v.world);
  TCreature* player = v.world.Player();
  const int32_t orient = player != nullptr ? player->Orient : 0;
  const int32_t dist = TruncToInt32(DistancePoints(v, p.X, p.Y, x, y));
  v.logs.Trace(
      Cat("MoveStraightTo : ", x, " , ", y, " Dist : ", dist, " Pos : ", p.X, " , ", p.Y, " Orient : ", orient));
  NavigationState& nav = v.nav;
  if (p.X == nav.PrevPosX && p.Y == nav.PrevPosY) {
    // Not moved since the last call: press forward again; every fifth time
    // in a row, also turn away and jump. The release names the key Z itself
    // rather than KeyForward: start-up fixes the forward key to Z, and this
    // order is the one hosts have always been sent.
    order = Cat("C00{Z up}|", Mouvement_MoveForward(v));
    nav.StuckCount = WrapAdd(nav.StuckCount, 1);
    v.logs.SetTooltipNumber(nav.StuckCount);
    if (nav.StuckCount > 5) {
      order += Cat("|", Mouvement_TurnLeft(v, 150), "|C05 ");
      nav.StuckCount = 1;
    }
  } else {
    nav.StuckCount = 1;
    if (player != nullptr) player->Orient = CalculerOrientation(v, nav.PrevPosX, nav.PrevPosY, p.X, p.Y);
    order = TurnTo(v, CalculerOrientation(v, p.X, p.Y, x, y));
  }
  nav.PrevPosX = p.X;
  nav.PrevPosY = p.Y;
}

}  // namespace pellam
