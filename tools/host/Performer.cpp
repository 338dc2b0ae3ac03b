#include "host/Performer.h"

#include <algorithm>

namespace pellam::host {

void Performer::Start(OrderPlan plan, int64_t now_ms) {
  plan_ = std::move(plan);
  next_ = 0;
  start_ms_ = now_ms;
  active_ = true;
}

bool Performer::Perform(int64_t now_ms) {
  if (!active_) return true;
  while (next_ < plan_.steps.size() && start_ms_ + plan_.steps[next_].at_ms <= now_ms) {
    const InputStep& s = plan_.steps[next_];
    bool sent = true;
    {
      std::lock_guard<std::mutex> lock(held_mutex_);
      switch (s.kind) {
        case InputStep::kKeyDown:
          sent = input_.Key(s.stroke, true);
          if (sent && std::find(keys_.begin(), keys_.end(), s.stroke) == keys_.end()) keys_.push_back(s.stroke);
          break;
        case InputStep::kKeyUp:
          sent = input_.Key(s.stroke, false);
          std::erase(keys_, s.stroke);
          break;
        case InputStep::kMove: sent = input_.MoveTo(s.point); break;
        case InputStep::kButtonDown:
          sent = input_.Button(s.button, true);
          if (sent) buttons_.push_back(s.button);
          break;
        case InputStep::kButtonUp:
          sent = input_.Button(s.button, false);
          std::erase(buttons_, s.button);
          break;
      }
    }
    if (!sent) {
      Abandon();
      return false;
    }
    ++next_;
  }
  if (next_ >= plan_.steps.size() && now_ms >= start_ms_ + plan_.end_ms) active_ = false;
  return true;
}

bool Performer::Busy(int64_t now_ms) const {
  return active_ && (next_ < plan_.steps.size() || now_ms < start_ms_ + plan_.end_ms);
}

std::optional<int64_t> Performer::NextAt() const {
  if (!active_) return std::nullopt;
  if (next_ < plan_.steps.size()) return start_ms_ + plan_.steps[next_].at_ms;
  return start_ms_ + plan_.end_ms;
}

void Performer::Abandon() {
  active_ = false;
  plan_ = {};
  next_ = 0;
}

void Performer::ReleaseAll() {
  std::lock_guard<std::mutex> lock(held_mutex_);
  for (auto it = keys_.rbegin(); it != keys_.rend(); ++it) input_.Key(*it, false);
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) input_.Button(*it, false);
  keys_.clear();
  buttons_.clear();
}

std::size_t Performer::held() const {
  std::lock_guard<std::mutex> lock(held_mutex_);
  return keys_.size() + buttons_.size();
}

}  // namespace pellam::host
