#include "host/windows/WindowsInput.h"

namespace pellam::host::windows {

LONG AbsoluteCoordinate(int32_t pixel, int32_t origin, int32_t extent) {
  if (extent <= 0) return 0;
  const int64_t p = static_cast<int64_t>(pixel) - origin;
  return static_cast<LONG>(((2 * p + 1) * 65536) / (2 * static_cast<int64_t>(extent)));
}

bool WindowsInput::Key(const KeyStroke& key, bool down) {
  if (down && !InFront()) return false;
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = key.vk;
  in.ki.wScan = key.scan;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return SendInput(1, &in, sizeof in) == 1;
}

bool WindowsInput::MoveTo(ClientPoint at) {
  if (!InFront()) return false;
  POINT p{at.x, at.y};
  ClientToScreen(game_, &p);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = AbsoluteCoordinate(p.x, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN));
  in.mi.dy = AbsoluteCoordinate(p.y, GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  return SendInput(1, &in, sizeof in) == 1;
}

bool WindowsInput::Button(char button, bool down) {
  if (down && !InFront()) return false;
  INPUT in{};
  in.type = INPUT_MOUSE;
  if (button == 'R') in.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  else in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  return SendInput(1, &in, sizeof in) == 1;
}

}  // namespace pellam::host::windows
