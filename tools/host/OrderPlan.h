#pragma once
// An order turned into timed input: which key goes down or up, where the
// mouse moves and clicks, and when, counted from the moment the order
// arrived. The units are the simulator's, so that what `pellam sim` measured
// is what the host does:
//   - a "C" or "S" command happens its delay after the order arrived, in
//     units of 100 ms, and never before the command before it has ended;
//   - a pause "P" waits its length in milliseconds after the command before
//     it, and later delays count from its end;
//   - a tap holds its key down 30 ms, a click its button 30 ms (the game sees
//     a press of at least one of its frames); holds and releases take no time;
//   - the mouse action "S" does nothing (the simulator's host does nothing
//     either), though its delay counts like any other command's.
// Click positions are laid out for a 1024 x 768 window and scaled to the
// window's real client size.
#include <cstdint>
#include <string>
#include <vector>

#include "host/FrenchKeys.h"
#include "orders/OrderDecoder.h"

namespace pellam::host {

inline constexpr int64_t kDelayUnitMs = 100;
inline constexpr int64_t kPauseUnitMs = 1;
inline constexpr int64_t kPressMs = 30;
inline constexpr int32_t kGameWidth = 1024, kGameHeight = 768;

struct ClientSize {
  int32_t width = kGameWidth, height = kGameHeight;
};

struct ClientPoint {
  int32_t x = 0, y = 0;
  bool operator==(const ClientPoint&) const = default;
};

// A position of the 1024 x 768 window at the same place of a client area of
// another size, rounded to the nearest pixel and kept inside it.
ClientPoint ScaleToClient(int32_t x, int32_t y, ClientSize size);

struct InputStep {
  enum Kind { kKeyDown, kKeyUp, kMove, kButtonDown, kButtonUp };
  int64_t at_ms = 0;
  Kind kind = kKeyDown;
  std::string key;          // the key as the order names it (Windows-1252), for keys
  KeyStroke stroke;         // for keys
  char button = 0;          // 'L' or 'R', for buttons
  ClientPoint point;        // for moves
  std::size_t command = 0;  // the command of the order it comes from
};

struct OrderPlan {
  std::vector<InputStep> steps;  // in time order
  int64_t end_ms = 0;            // when the last command (or pause) is over
  // Commands the host cannot perform ("unknown key \"1\""), UTF-8; the
  // others are performed all the same.
  std::vector<std::string> refused;
};

OrderPlan PlanOrder(const std::vector<orders::Command>& commands, const KeyMap& keys, ClientSize size);

}  // namespace pellam::host
