// The engine in this process on a manual clock: an hour of session time costs
// only the calls it makes.
#include <memory>
#include <optional>
#include <string>

#include "host/Tooling.h"
#include "platform/ManualPlatform.h"
#include "play/Driver.h"
#include "play/Why.h"

namespace pellam::play {
namespace {

class InProcessDriver : public Driver {
 public:
  // Over a platform of its own, or over the caller's.
  InProcessDriver() : owned_(std::make_unique<ManualPlatform>()), platform_(*owned_) {}
  InProcessDriver(ManualPlatform& platform, std::string params_path)
      : platform_(platform), params_path_(std::move(params_path)) {}

  void Start() override {
    platform_.SetNow(now_);
    engine_ = std::make_unique<ToolEngine>(platform_);
    engine_->Start(params_path_);
  }

  void Restart() override {
    Collect();
    engine_.reset();
    Start();
  }

  void SaisieInfo(int32_t value) override { engine_->SaisieInfo(value); }
  std::string Ordre() override {
    DecidedState before = ReadDecidedState(engine_->Model());
    std::string order = engine_->Ordre();
    last_why_ = ReadWhy(engine_->Decided(), std::move(before));
    return order;
  }
  std::string Tooltip() override { return engine_->Tooltip(); }
  void RegisterPathPoint() override { engine_->RegisterPathPoint(); }
  void SavePathTree() override { engine_->SavePathTree(); }

  void Wait(int64_t ms) override {
    // The clock is set from whole milliseconds since the start each time, so
    // that long sessions do not pile up rounding.
    elapsed_ms_ += ms;
    now_ = ManualPlatform::kDefaultStart + static_cast<double>(elapsed_ms_) / kMsPerDay;
    platform_.SetNow(now_);
  }

  bool RealTime() const override { return false; }

  std::optional<Why> LastWhy() const override { return last_why_; }
  ToolEngine* InProcessEngine() override { return engine_.get(); }

  std::vector<std::string> TakeMessageBoxes() override {
    Collect();
    std::vector<std::string> out;
    out.swap(boxes_);
    return out;
  }

 private:
  void Collect() {
    for (auto& box : platform_.message_boxes) boxes_.push_back(box);
    platform_.message_boxes.clear();
  }

  std::unique_ptr<ManualPlatform> owned_;
  ManualPlatform& platform_;
  std::string params_path_ = ToolEngine::DefaultParamsPath();
  double now_ = ManualPlatform::kDefaultStart;
  int64_t elapsed_ms_ = 0;
  std::vector<std::string> boxes_;
  std::optional<Why> last_why_;
  std::unique_ptr<ToolEngine> engine_;
};

}  // namespace

std::unique_ptr<Driver> MakeInProcessDriver() { return std::make_unique<InProcessDriver>(); }

std::unique_ptr<Driver> MakeInProcessDriver(ManualPlatform& platform, std::string params_path) {
  return std::make_unique<InProcessDriver>(platform, std::move(params_path));
}

}  // namespace pellam::play
