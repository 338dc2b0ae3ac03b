#pragma once
// What the host's loop needs of the system, each behind a small interface:
// the Win32 edges implement them on Windows, the tests with fakes on a manual
// clock.
#include <cstdint>
#include <optional>
#include <vector>

#include "host/FrenchKeys.h"
#include "host/OrderPlan.h"
#include "host/Placement.h"

namespace pellam::host {

class HostClock {
 public:
  virtual ~HostClock() = default;
  virtual int64_t NowMs() = 0;
  // A finer reading of the same clock, for measuring costs.
  virtual int64_t NowUs() { return NowMs() * 1000; }
  // Returns at `t_ms` or soon after (at once when it has passed).
  virtual void SleepUntil(int64_t t_ms) = 0;
};

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual bool Exists() = 0;
  // The game window is the foreground window.
  virtual bool InFront() = 0;
  virtual ClientSize Size() = 0;
  // The colours of the 25 cells of a line at `p`; nullopt when nothing could
  // be read (the window minimised, a failed capture).
  virtual std::optional<std::vector<int32_t>> ReadCells(const Placement& p) = 0;
};

// Sends input to the game window. A key-down, a move or a button-down goes
// out only while the game window is in front, and answers false otherwise;
// a key-up or a button-up always goes out: it only gives back a key the host
// holds.
class InputPort {
 public:
  virtual ~InputPort() = default;
  virtual bool Key(const KeyStroke& key, bool down) = 0;
  virtual bool MoveTo(ClientPoint at) = 0;
  virtual bool Button(char button, bool down) = 0;
};

// Input that goes nowhere, for a dry run: everything is "sent".
class NoInput : public InputPort {
 public:
  bool Key(const KeyStroke&, bool) override { return true; }
  bool MoveTo(ClientPoint) override { return true; }
  bool Button(char, bool) override { return true; }
};

// The user's keys and stop requests since the last call, oldest first.
enum class HostEvent { kStartPause, kRegisterPathPoint, kSavePathTree, kStop, kInterrupt };

class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual std::vector<HostEvent> Poll() = 0;
};

}  // namespace pellam::host
