#include "sim/bridge/Host.h"

#include <algorithm>
#include <cstdlib>

namespace pellam::sim {
namespace {

// Screen points the library clicks (1024 x 768 window), and how far off a click still hits.
constexpr int32_t kOwnFrameX = 56, kOwnFrameY = 72;
constexpr int32_t kDialogX = 513, kDialogY = 200;
// The party frames, one under the other from the first member's.
constexpr int32_t kPartyX = 167, kPartyFirstY = 168, kPartyStep = 34, kPartyFrames = 4;
constexpr int32_t kFrameTolerance = 20;
constexpr Ms kLootSequenceLimit = 15000;

bool Near(const orders::Command& c, int32_t x, int32_t y) {
  return std::abs(c.x - x) <= kFrameTolerance && std::abs(c.y - y) <= kFrameTolerance;
}

}  // namespace

bool Host::Plain(const orders::Command& c, Action* a, bool* nothing) const {
  *nothing = false;
  switch (c.kind) {
    case orders::Command::kHold:
    case orders::Command::kRelease: {
      a->kind = c.kind == orders::Command::kHold ? Action::kKeyDown : Action::kKeyUp;
      if (c.key == movement_.forward) a->key = World::Key::kForward;
      else if (c.key == movement_.backward) a->key = World::Key::kBackward;
      else if (c.key == movement_.left) a->key = World::Key::kLeft;
      else if (c.key == movement_.right) a->key = World::Key::kRight;
      else return false;  // other keys are held only inside key-table orders
      return true;
    }
    case orders::Command::kTap:
      if (c.key == "TAB") a->kind = Action::kTab;
      else if (c.key == "ESC") a->kind = Action::kEscape;
      else if (c.key == " ") a->kind = Action::kJump;
      else if (c.key == "t") a->kind = Action::kPetAttack;
      else if (c.key == "\xF9") a->kind = Action::kApproach;  // ù
      else if (c.key == ";") a->kind = Action::kLootKey;
      else if (c.key == "m") *nothing = true;
      else return false;
      return true;
    case orders::Command::kClick:
      a->x = c.x;
      a->y = c.y;
      if (c.button == 'R') {
        a->kind = Action::kLootClick;
      } else if (Near(c, kOwnFrameX, kOwnFrameY)) {
        a->kind = Action::kTargetSelf;
      } else if (Near(c, kDialogX, kDialogY)) {
        a->kind = Action::kDialog;
      } else {
        *nothing = true;  // the window's centre
        for (int32_t p = 1; p <= kPartyFrames; ++p) {
          if (std::abs(c.x - kPartyX) <= kFrameTolerance &&
              std::abs(c.y - (kPartyFirstY + kPartyStep * (p - 1))) < kPartyStep / 2) {
            a->kind = Action::kTargetMember;
            a->x = p;  // the frame's place
            *nothing = false;
          }
        }
      }
      return true;
    case orders::Command::kMouse: *nothing = true; return true;
    default: return false;
  }
}

void Host::Receive(const std::string& framed, Ms now, World& world) {
  const orders::DecodedOrder order = orders::DecodeFramed(framed);
  actions_.clear();
  next_ = 0;
  busy_until_ = now;
  if (order.body.empty() && order.framing_ok) return;

  Event e;
  e.t = now;
  e.kind = EventKind::kOrder;
  e.what = order.body;
  e.at = world.character().pos;
  e.target = world.NameOf(world.character().target);
  events_.OnEvent(e);

  bool readable = order.framing_ok;
  bool loot_key = false, loot_click = false, only_pauses = true, jump = false;
  Ms base = now, last = now;
  const auto& commands = order.commands;
  for (std::size_t i = 0; i < commands.size();) {
    const orders::Command& c = commands[i];
    if (c.kind == orders::Command::kEmpty) {
      ++i;
      continue;
    }
    if (c.kind == orders::Command::kPause) {
      base = last + c.length;
      last = base;
      ++i;
      continue;
    }
    only_pauses = false;
    const Ms at = std::max(last, base + c.delay * kDelayUnitMs);
    if (const auto match = key_orders_.MatchAt(commands, i)) {
      // A key-table order starting with the stop order: the releases first, then the cast.
      std::size_t cast_at = i;
      if (match->stops) {
        for (std::size_t k = i; k + 1 < i + match->commands; ++k) {
          Action release;
          bool nothing = false;
          release.at = std::max(last, base + commands[k].delay * kDelayUnitMs);
          last = release.at;
          // Only what it can carry out: the stop order is made of movement-key releases.
          if (Plain(commands[k], &release, &nothing) && !nothing) actions_.push_back(release);
        }
        cast_at = i + match->commands - 1;
      }
      Action cast;
      cast.kind = Action::kCast;
      cast.cast = *match;
      cast.at = std::max(last, base + commands[cast_at].delay * kDelayUnitMs);
      last = cast.at;
      actions_.push_back(cast);
      // The later commands of the row (a key's release, a second key) mark its end.
      for (std::size_t k = cast_at + 1; k < i + match->commands; ++k) {
        last = std::max(last, base + commands[k].delay * kDelayUnitMs);
      }
      i += match->commands;
      continue;
    }
    Action a;
    bool nothing = false;
    if (!Plain(c, &a, &nothing)) {
      readable = false;
      ++i;
      continue;
    }
    last = at;
    if (!nothing) {
      a.at = at;
      actions_.push_back(a);
      loot_key = loot_key || a.kind == Action::kLootKey;
      loot_click = loot_click || a.kind == Action::kLootClick;
      jump = jump || a.kind == Action::kJump;
    }
    ++i;
  }
  // The host is busy until the last command, or the last pause, is over.
  busy_until_ = last;

  if (!readable) {
    Event u = e;
    u.kind = EventKind::kUnreadableOrder;
    events_.OnEvent(u);
  }
  // The library's stuck recovery is its only order with a jump.
  if (jump) {
    Event s = e;
    s.kind = EventKind::kStuckRecovery;
    events_.OnEvent(s);
  }
  if (loot_key) {
    loot_started_ = now;
    loot_ends_ = -1;
  } else if (loot_started_ >= 0 && loot_ends_ < 0) {
    if (loot_click) loot_ends_ = last;
    else if (!only_pauses) loot_ends_ = now;
  }
  CarryOut(now, world);
}

bool Host::Looting(Ms now) const {
  return loot_started_ >= 0 && now - loot_started_ <= kLootSequenceLimit && (loot_ends_ < 0 || now < loot_ends_);
}

void Host::CarryOut(Ms now, World& world) {
  while (next_ < actions_.size() && actions_[next_].at <= now) Do(actions_[next_++], world);
}

void Host::Do(const Action& a, World& world) {
  switch (a.kind) {
    case Action::kNone: break;
    case Action::kKeyDown: world.SetKey(a.key, true, a.at); break;
    case Action::kKeyUp: world.SetKey(a.key, false, a.at); break;
    case Action::kTab: world.TargetNearest(a.at); break;
    case Action::kEscape: world.ClearTarget(a.at); break;
    case Action::kJump: world.Jump(); break;
    case Action::kPetAttack: world.PetAttack(); break;
    case Action::kApproach: world.Approach(a.at); break;
    case Action::kLootKey: world.LootKey(a.at); break;
    case Action::kTargetSelf: world.TargetSelf(a.at); break;
    case Action::kTargetMember: world.TargetMember(a.x, a.at); break;
    case Action::kDialog: world.ClickDialog(a.at); break;
    case Action::kLootClick: world.LootClick(a.x, a.y, a.at); break;
    case Action::kCast: world.Cast(key_orders_.SpellIn(a.cast, world.ShapeAura()), a.at); break;
  }
}

}  // namespace pellam::sim
