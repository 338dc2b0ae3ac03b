#include "play/Tally.h"

#include <algorithm>
#include <string_view>

namespace pellam::play {

void SummaryTally::Ordre(const orders::DecodedOrder& order) {
  ++summary_.calls;
  if (!order.commands.empty()) ++summary_.orders;
  for (const orders::Command& c : order.commands) ++command_counts_[static_cast<std::size_t>(c.kind)];
}

void SummaryTally::Tooltip(const std::string& text) {
  const std::string message = TooltipMessage(text);
  constexpr std::string_view kCast = "Cast ";
  if (!message.starts_with(kCast)) return;
  const std::string spell = message.substr(kCast.size());
  auto it = std::find_if(summary_.spells.begin(), summary_.spells.end(),
                         [&](const auto& entry) { return entry.first == spell; });
  if (it == summary_.spells.end()) summary_.spells.emplace_back(spell, 1);
  else ++it->second;
}

void SummaryTally::Combat(bool in_combat, int64_t t_ms) {
  if (in_combat && !in_combat_) {
    ++summary_.fights;
    combat_since_ = t_ms;
  } else if (!in_combat && in_combat_) {
    summary_.combat_ms += t_ms - combat_since_;
  }
  in_combat_ = in_combat;
}

SessionSummary SummaryTally::Finish(int64_t t_ms) {
  Combat(false, t_ms);
  summary_.commands.clear();
  for (std::size_t k = 0; k < command_counts_.size(); ++k) {
    if (command_counts_[k] > 0)
      summary_.commands.emplace_back(static_cast<orders::Command::Kind>(k), command_counts_[k]);
  }
  return summary_;
}

}  // namespace pellam::play
