#include "host/Safety.h"

namespace pellam::host {

Safety::Change Safety::StartPause(bool game_in_front) {
  switch (state_) {
    case State::kStopped: return {};
    case State::kRunning: state_ = State::kPaused; return {true, true, "paused (" + start_key_ + " to go on)"};
    case State::kPaused:
      if (!game_in_front) {
        return {false, false,
                "not started: the game window is not in front; bring it to the front and press " + start_key_};
      }
      state_ = State::kRunning;
      return {true, false, "running (" + start_key_ + " to pause, " + stop_key_ + " or Ctrl-C to stop)"};
  }
  return {};
}

Safety::Change Safety::Foreground(bool game_in_front) {
  if (state_ != State::kRunning || game_in_front) return {};
  state_ = State::kPaused;
  return {true, true,
          "paused: another window came to the front (" + start_key_ + " to go on once the game is in front)"};
}

Safety::Change Safety::Pause(const std::string& why) {
  if (state_ != State::kRunning) return {false, true, ""};
  state_ = State::kPaused;
  return {true, true, "paused: " + why};
}

Safety::Change Safety::Stop(const std::string& why) {
  if (state_ == State::kStopped) return {};
  state_ = State::kStopped;
  return {true, true, "stopped: " + why};
}

std::string Safety::Describe() const {
  switch (state_) {
    case State::kRunning: return "running";
    case State::kPaused: return "paused (" + start_key_ + " to start)";
    case State::kStopped: return "stopped";
  }
  return "";
}

}  // namespace pellam::host
