#pragma once
// A test fixture holding an engine after start-up. Start-up's own message
// boxes (sample files the fixture does not write) are cleared, so that a test
// sees only the boxes its own calls raise.
#include <gtest/gtest.h>

#include "common/TestEngine.h"
#include "engine/Engine.h"

namespace pellam::testing {

class StartedEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Start();
    t.platform.message_boxes.clear();
  }
  Engine& e() { return t.e(); }
  TestEngine t;
};

}  // namespace pellam::testing
