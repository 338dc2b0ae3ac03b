// The engine in this process on a manual clock: an hour of session time costs
// only the calls it makes.
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "play/Driver.h"
#include "host/Exports.h"
#include "host/Startup.h"
#include "platform/ManualPlatform.h"
#include "play/Why.h"

namespace pellam::play {
namespace {

class InProcessDriver : public Driver {
 public:
  void Start() override {
    platform_ = std::make_unique<ManualPlatform>(now_);
    engine_ = std::make_unique<Engine>(*platform_);
    RunStartup(*engine_, DefaultParamsPath());
  }

  void Restart() override {
    Collect();
    engine_.reset();
    Start();
  }

  void SaisieInfo(int32_t value) override { boundary::SaisieInfo(*engine_, value); }
  std::string Ordre() override {
    DecidedState before = ReadDecidedState(*engine_);
    std::string order = boundary::Ordre(*engine_);
    last_why_ = ReadWhy(*engine_, std::move(before));
    return order;
  }
  std::string Tooltip() override { return boundary::Tooltip(*engine_); }
  void RegisterPathPoint() override { boundary::RegisterPathPoint(*engine_); }
  void SavePathTree() override { boundary::SavePathTree(*engine_); }

  void Wait(int64_t ms) override {
    // The clock is set from whole milliseconds since the start each time, so
    // that long sessions do not pile up rounding.
    elapsed_ms_ += ms;
    now_ = ManualPlatform::kDefaultStart + static_cast<double>(elapsed_ms_) / kMsPerDay;
    platform_->SetNow(now_);
  }

  bool RealTime() const override { return false; }

  std::optional<Why> LastWhy() const override { return last_why_; }

  std::vector<std::string> TakeMessageBoxes() override {
    Collect();
    std::vector<std::string> out;
    out.swap(boxes_);
    return out;
  }

 private:
  void Collect() {
    if (!platform_) return;
    for (auto& box : platform_->message_boxes) boxes_.push_back(box);
    platform_->message_boxes.clear();
  }

  double now_ = ManualPlatform::kDefaultStart;
  int64_t elapsed_ms_ = 0;
  std::vector<std::string> boxes_;
  std::optional<Why> last_why_;
  std::unique_ptr<ManualPlatform> platform_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace

std::unique_ptr<Driver> MakeInProcessDriver() { return std::make_unique<InProcessDriver>(); }

}  // namespace pellam::play
