#pragma once
// When the host may send input: only while the user has started it and the
// game window is the foreground window. It starts paused; the start/pause key
// starts it only while the game window is in front; it pauses itself the
// moment another window comes to the front, and stays paused until the user
// starts it again; the stop key or Ctrl-C ends it. Every change that stops
// the input asks for every held key and button to be released at once.
#include <string>

namespace pellam::host {

class Safety {
 public:
  enum class State { kPaused, kRunning, kStopped };

  // What a change asks of the host.
  struct Change {
    bool changed = false;  // the state changed
    bool release = false;  // release every held key and button now
    std::string say;       // what to tell the user (UTF-8), empty for nothing
  };

  // `start_key` and `stop_key` name the keys in what it says ("F9").
  Safety(std::string start_key, std::string stop_key)
      : start_key_(std::move(start_key)), stop_key_(std::move(stop_key)) {}

  // The start/pause key.
  Change StartPause(bool game_in_front);
  // The game window's place, looked at every cycle.
  Change Foreground(bool game_in_front);
  // Something outside the user's keys pauses the host: the line no longer
  // reads, the library shows a message box.
  Change Pause(const std::string& why);
  // The stop key, Ctrl-C, the game window closed.
  Change Stop(const std::string& why);

  State state() const { return state_; }
  bool running() const { return state_ == State::kRunning; }
  bool stopped() const { return state_ == State::kStopped; }
  // Input may go out now.
  bool MaySend(bool game_in_front) const { return running() && game_in_front; }
  // For the status line: "running", "paused (F9 to start)".
  std::string Describe() const;

 private:
  std::string start_key_, stop_key_;
  State state_ = State::kPaused;
};

}  // namespace pellam::host
