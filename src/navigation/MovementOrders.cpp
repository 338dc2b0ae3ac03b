// The elementary movement orders, built from the four movement keys.
#include "navigation/MovementOrders.h"

#include <cstdlib>

#include "logs/Logs.h"
#include "model/ModelView.h"
#include "model/World.h"
#include "navigation/Geometry.h"
#include "navigation/NavView.h"
#include "navigation/NavigationState.h"
#include "support/Text.h"

namespace pellam {
namespace {

// Hold `key` for one delay unit per 18 degrees, as two delay digits.
std::string TimedTurn(int32_t angle, const std::string& key) {
  // A negative angle is no turn at all: the delay is "00", never "-1".
  const int32_t units = angle <= 0 ? 0 : TruncToInt32(static_cast<double>(angle) / 360.0 * 20.0);
  std::string s = IntToStr(units);
  if (s.size() >= 3) {
    s = "99";
  } else if (s.size() == 1) {
    s.insert(s.begin(), '0');
  }
  return Cat("C00{", key, " down}|C", s, "{", key, " up}");
}

}  // namespace

std::string TurnTo(NavView v, int32_t target_heading) {
  v.logs.Trace("TurnTo");
  const TCreature* player = v.world.Player();
  const int32_t orient = player != nullptr ? player->Orient : 0;
  const int32_t a = AngleBeetween(v, orient, target_heading);
  if (a >= -4 && a <= 4) return {};
  if (a > 0) return Mouvement_TurnLeft(v, a);
  return Mouvement_TurnRight(v, -a);  // a >= -180 here, so -a is defined
}

std::string Mouvement_TurnLeft(NavView v, int32_t angle) {
  v.logs.Trace("Mouvement_TurnLeft");
  return TimedTurn(angle, v.nav.KeyTurnLeft);
}

std::string Mouvement_TurnRight(NavView v, int32_t angle) {
  v.logs.Trace("Mouvement_TurnRight");
  return TimedTurn(angle, v.nav.KeyTurnRight);
}

std::string Mouvement_Stop(NavView v) {
  v.logs.Trace("Mouvement_Stop");
  return StopKeys(v.nav);
}

std::string StopKeys(const NavigationState& nav) {
  return Cat("C00{", nav.KeyTurnLeft, " up}|C00{", nav.KeyTurnRight, " up}|C00{", nav.KeyForward, " up}");
}

std::string Mouvement_MoveForward(NavView v) {
  v.logs.Trace("Mouvement_MoveForward");
  return Cat("C00{", v.nav.KeyForward, " down}");
}

std::string Mouvement_MoveBackward(NavView v) {
  v.logs.Trace("Mouvement_MoveBackward");
  return Cat("C00{", v.nav.KeyBackward, " down}|C20{", v.nav.KeyBackward, " up}");
}

std::string ToggleMap(ModelView v) {
  v.logs.Trace("ToggleMap");
  return "C00m|C05m";
}

}  // namespace pellam
