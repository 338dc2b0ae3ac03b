#include "sim/HoursOption.h"

#include <cmath>

#include "pellam/ShownText.h"
#include "sim/Frame.h"
#include "sim/scenario/Scenario.h"

namespace pellam::sim {
namespace {

constexpr double kMostHours = 999999999;

}  // namespace

std::optional<Ms> ParseHoursOption(const std::string& text) {
  const auto hours = ParseDecimal(text);
  const double ms = hours ? std::round(*hours * 3600000) : 0;
  // Written so that a NaN fails too.
  if (!hours || !(ms >= static_cast<double>(kFrameMs) && *hours <= kMostHours)) return std::nullopt;
  return static_cast<Ms>(ms);
}

std::string HoursOptionFault(const std::string& text) {
  return "--hours: '" + cli::ShownText(text) + "' is not a number of hours from 0.0000278 (one frame, " +
         std::to_string(kFrameMs) + " ms) to 999999999";
}

}  // namespace pellam::sim
