#pragma once
// A platform on a clock that moves only when told to, with message boxes
// recorded instead of shown. Files are real (tests use temporary directories).
// Used by the unit tests, the fuzz target and the test host's virtual mode.
#include <string>
#include <vector>

#include "platform/StdPlatform.h"

namespace pellam {

class ManualPlatform : public StdPlatform {
 public:
  // 22 December 2026, 10:00:00 local time.
  static constexpr double kDefaultStart = 46378.0 + 10.0 / 24.0;

  explicit ManualPlatform(double start_days = kDefaultStart) : now_(start_days) {}

  double Now() override { return now_; }
  std::string JournalStamp() override;
  void MessageBox(const std::string& text) override { message_boxes.push_back(text); }

  void SetNow(double days) { now_ = days; }
  void AdvanceMs(double ms) { now_ += ms / 86400000.0; }

  std::vector<std::string> message_boxes;

 private:
  double now_;
};

}  // namespace pellam
