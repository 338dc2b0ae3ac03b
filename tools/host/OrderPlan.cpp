#include "host/OrderPlan.h"

#include <algorithm>

#include "play/Texts.h"

namespace pellam::host {
namespace {

int32_t Scale(int32_t v, int32_t from, int32_t to) {
  const int64_t scaled = (static_cast<int64_t>(v) * to + from / 2) / from;
  return static_cast<int32_t>(std::clamp<int64_t>(scaled, 0, std::max(to - 1, 0)));
}

}  // namespace

ClientPoint ScaleToClient(int32_t x, int32_t y, ClientSize size) {
  return {Scale(x, kGameWidth, size.width), Scale(y, kGameHeight, size.height)};
}

OrderPlan PlanOrder(const std::vector<play::Command>& commands, const KeyMap& keys, ClientSize size) {
  OrderPlan plan;
  int64_t base = 0;  // where delays count from: the order's arrival, or the end of the last pause
  int64_t last = 0;  // when the command before ended
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const play::Command& c = commands[i];
    const auto step = [&](int64_t at, InputStep::Kind kind) {
      InputStep s;
      s.at_ms = at;
      s.kind = kind;
      s.command = i;
      return s;
    };
    switch (c.kind) {
      case play::Command::kEmpty: continue;
      case play::Command::kPause:
        base = last + c.length * kPauseUnitMs;
        last = base;
        continue;
      case play::Command::kUnknown:
        plan.refused.push_back("unknown command \"" + cli::Cp1252ToUtf8Text(c.text) + "\"");
        continue;
      default: break;
    }
    const int64_t at = std::max(last, base + c.delay * kDelayUnitMs);
    if (c.kind == play::Command::kTap || c.kind == play::Command::kHold || c.kind == play::Command::kRelease) {
      const auto key = keys.find(KeyMapName(c.key));
      if (key == keys.end()) {
        plan.refused.push_back("no key types \"" + cli::Cp1252ToUtf8Text(c.key) + "\" on the French layout");
        continue;
      }
      InputStep s = step(at, c.kind == play::Command::kRelease ? InputStep::kKeyUp : InputStep::kKeyDown);
      s.key = c.key;
      s.stroke = key->second;
      plan.steps.push_back(s);
      last = at;
      if (c.kind == play::Command::kTap) {
        s.kind = InputStep::kKeyUp;
        s.at_ms = at + kPressMs;
        plan.steps.push_back(s);
        last = s.at_ms;
      }
    } else if (c.kind == play::Command::kClick) {
      InputStep move = step(at, InputStep::kMove);
      move.point = ScaleToClient(c.x, c.y, size);
      plan.steps.push_back(move);
      InputStep down = step(at, InputStep::kButtonDown);
      down.button = c.button;
      plan.steps.push_back(down);
      InputStep up = down;
      up.kind = InputStep::kButtonUp;
      up.at_ms = at + kPressMs;
      plan.steps.push_back(up);
      last = up.at_ms;
    } else {
      last = at;  // the mouse action "S": nothing to send
    }
  }
  plan.end_ms = last;
  return plan;
}

}  // namespace pellam::host
