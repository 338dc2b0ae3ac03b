#pragma once
// An engine that has run its start-up, with a recognisable game-text table,
// fed with real lines: records are encoded by the add-on's encoder and pass
// through the SaisieInfo export, the line protocol and EnregistrerInfo.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/TestEngine.h"
#include "encoder/Encoder.h"
#include "support/Text.h"

namespace pellam::testing {

class RecordTest : public ::testing::Test {
 protected:
  static constexpr int32_t kRadix = 86;
  // Entries 1..kTexts hold "T<index>".
  static constexpr int32_t kTexts = 400;

  void SetUp() override { Reset(); }

  // A fresh engine after start-up, the texts filled in, and a fresh feeder.
  void Reset() {
    engine_ = std::make_unique<TestEngine>();
    engine_->Start();
    for (int32_t i = 1; i <= kTexts; ++i) e().world.Chaines[static_cast<std::size_t>(i)] = Cat("T", i);
    feed = encoder::LineFeeder(kRadix);
  }

  TestEngine& t() { return *engine_; }
  const TestEngine& t() const { return *engine_; }
  Engine& e() { return engine_->e(); }
  static std::string T(int32_t index) { return Cat("T", index); }

  template <class Record>
  void Send(const Record& record) {
    feed.Send(testing::Input(e()), record);
  }
  void SendRaw(int32_t type, const std::vector<int32_t>& payload) { feed.Send(testing::Input(e()), type, payload); }

  // The slot holding an id, found without tracing; 0 when none.
  int32_t SlotOf(int32_t id) const {
    for (int32_t s = 1; s <= World::kSlots; ++s) {
      if (engine_->e().world.CreaturesTab[static_cast<std::size_t>(s)].Id == id) return s;
    }
    return 0;
  }
  TCreature& Creature(int32_t id) {
    const int32_t slot = SlotOf(id);
    EXPECT_NE(slot, 0) << "no creature with id " << id;
    return e().world.CreaturesTab[static_cast<std::size_t>(slot == 0 ? 1 : slot)];
  }

  // Trace lines written while the last line was processed.
  std::vector<std::string> LastLineTrace() const {
    const auto& lines = engine_->e().logs.lines();
    std::size_t start = 0;
    for (std::size_t i = lines.size(); i-- > 0;) {
      if (lines[i] == "traitement saisie info") {
        start = i + 1;
        break;
      }
    }
    return {lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end()};
  }
  bool LastLineTraced(std::string_view text) const {
    const auto lines = LastLineTrace();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  // Trace lines in the last line's trace that are not Decode's own four.
  std::vector<std::string> LastLineTraceWithoutDecode() const {
    std::vector<std::string> out;
    for (const auto& line : LastLineTrace()) {
      if (line == "Decode" || line.rfind("CurInfoPos : ", 0) == 0 || line.rfind("Size : ", 0) == 0 ||
          line.rfind("Sum : ", 0) == 0) {
        continue;
      }
      out.push_back(line);
    }
    return out;
  }

  std::unique_ptr<TestEngine> engine_;
  encoder::LineFeeder feed{kRadix};
};

}  // namespace pellam::testing
