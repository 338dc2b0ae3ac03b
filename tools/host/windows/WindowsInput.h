#pragma once
// Input to the game window by SendInput, as a keyboard and a mouse would
// send it: each key with its virtual key and its scan code (a key sent with
// only its scan code arrives as virtual key 0 and types nothing; one posted
// as a window message changes no key state and no raw input), the mouse by
// absolute moves over the whole desktop and button events. Before every key
// down, move and button down the game window must be the foreground window:
// nothing is ever typed into another program. Key and button releases always
// go out.
#include <windows.h>

#include "host/Ports.h"

namespace pellam::host::windows {

class WindowsInput : public InputPort {
 public:
  explicit WindowsInput(HWND game) : game_(game) {}
  bool Key(const KeyStroke& key, bool down) override;
  bool MoveTo(ClientPoint at) override;
  bool Button(char button, bool down) override;

 private:
  bool InFront() const { return GetForegroundWindow() == game_; }
  HWND game_;
};

// The absolute mouse coordinate (0 to 65535) that lands on pixel `pixel` of
// a desktop starting at `origin` and `extent` pixels wide: the middle of the
// pixel's share, so that either rounding of the system lands on it.
LONG AbsoluteCoordinate(int32_t pixel, int32_t origin, int32_t extent);

}  // namespace pellam::host::windows
