#include "sim/Stats.h"

#include <algorithm>

#include "sim/world/Plane.h"

namespace pellam::sim {

void Stats::OnEvent(const Event& e) {
  switch (e.kind) {
    case EventKind::kOrder: ++s_.orders; break;
    case EventKind::kUnreadableOrder:
      ++s_.unreadable_orders;
      ++s_.unreadable[e.what];
      break;
    case EventKind::kCast:
      ++s_.casts[e.what];
      s_.power_spent += e.amount;
      break;
    case EventKind::kCastRefused:
      ++s_.refused[e.what + ": " + e.detail];
      ++s_.refused_why[e.detail];
      break;
    case EventKind::kKill: ++s_.kills; break;
    case EventKind::kLoot: ++s_.loots; break;
    case EventKind::kDeath:
      ++s_.deaths;
      if (e.death) ++s_.deaths_by_cause[static_cast<std::size_t>(e.death->cause)];
      break;
    case EventKind::kResurrection: ++s_.resurrections; break;
    case EventKind::kStuckRecovery: ++s_.stuck_recoveries; break;
    case EventKind::kMessageBox:
      ++s_.message_boxes;
      ++s_.boxes[e.what];
      break;
    case EventKind::kHit:
    case EventKind::kFight:
    case EventKind::kRelease:
    case EventKind::kPosition:
    case EventKind::kSpawn:
    case EventKind::kTargeted: break;
  }
}

// With no stretch open this does nothing, so a second Finish adds nothing.
void Stats::CloseStretch() {
  if (!in_stretch_) return;
  s_.resting += pending_rest_;
  s_.idle += pending_idle_;
  s_.longest_idle = std::max(s_.longest_idle, stretch_longest_);
  in_stretch_ = false;
}

void Stats::Sample(Ms dt, const Activity& a) {
  s_.simulated_ms += dt;
  if (a.kind != Activity::kFree) {
    CloseStretch();
    (a.kind == Activity::kDead ? s_.dead : a.kind == Activity::kFighting ? s_.fighting : s_.looting) += dt;
    return;
  }
  if (!in_stretch_) {
    in_stretch_ = true;
    anchor_ = a.at;
    pending_rest_ = pending_idle_ = idle_run_ = stretch_longest_ = 0;
  }
  if (Distance(anchor_, a.at) > kStretchRadius) {
    // She walked off: the whole stretch was the walk.
    s_.walking += pending_rest_ + pending_idle_ + dt;
    anchor_ = a.at;
    pending_rest_ = pending_idle_ = idle_run_ = stretch_longest_ = 0;
    return;
  }
  if (a.regenerating) {
    pending_rest_ += dt;
    // A resting frame breaks the run of idleness but keeps its total: 300 ms idle, 100 resting and
    // 200 idle leave 500 pending as idle and 300 as the longest.
    idle_run_ = 0;
  } else {
    pending_idle_ += dt;
    idle_run_ += dt;
    stretch_longest_ = std::max(stretch_longest_, idle_run_);
  }
}

void Stats::Finish() { CloseStretch(); }

}  // namespace pellam::sim
