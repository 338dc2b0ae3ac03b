// The elementary movement orders, built from the four movement keys.
#include "navigation/MovementOrders.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "navigation/Geometry.h"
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

std::string TurnTo(Engine& e, int32_t target_heading) {
  e.logs.Trace("TurnTo");
  const TCreature* player = e.world.Player();
  const int32_t orient = player != nullptr ? player->Orient : 0;
  const int32_t a = AngleBeetween(e, orient, target_heading);
  if (a >= -4 && a <= 4) return {};
  if (a > 0) return Mouvement_TurnLeft(e, a);
  return Mouvement_TurnRight(e, -a);  // a >= -180 here, so -a is defined
}

std::string Mouvement_TurnLeft(Engine& e, int32_t angle) {
  e.logs.Trace("Mouvement_TurnLeft");
  return TimedTurn(angle, e.nav.KeyTurnLeft);
}

std::string Mouvement_TurnRight(Engine& e, int32_t angle) {
  e.logs.Trace("Mouvement_TurnRight");
  return TimedTurn(angle, e.nav.KeyTurnRight);
}

std::string Mouvement_Stop(Engine& e) {
  e.logs.Trace("Mouvement_Stop");
  return Cat("C00{", e.nav.KeyTurnLeft, " up}|C00{", e.nav.KeyTurnRight, " up}|C00{",
             e.nav.KeyForward, " up}");
}

std::string Mouvement_MoveForward(Engine& e) {
  e.logs.Trace("Mouvement_MoveForward");
  return Cat("C00{", e.nav.KeyForward, " down}");
}

std::string Mouvement_MoveBackward(Engine& e) {
  e.logs.Trace("Mouvement_MoveBackward");
  return Cat("C00{", e.nav.KeyBackward, " down}|C20{", e.nav.KeyBackward, " up}");
}

std::string ToggleMap(Engine& e) {
  e.logs.Trace("ToggleMap");
  return "C00m|C05m";
}

}  // namespace pellam
