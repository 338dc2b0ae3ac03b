#pragma once
// An engine of its own for each test: a manual clock, a temporary directory
// as TraceRep, and message boxes recorded instead of shown.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/TempDir.h"
#include "engine/Engine.h"
#include "platform/ManualPlatform.h"

namespace pellam::testing {

// An engine as the encoder's feeders take it: its SaisieInfo export, as in
// encoder::FeedColours(testing::Input(e), colours).
struct EngineInput {
  Engine& e;
  void SaisieInfo(int32_t value);
};
inline EngineInput Input(Engine& e) { return {e}; }

struct TestEngine {
  // An engine whose settings point into a fresh directory; start-up not run.
  TestEngine();

  // Writes Params.ini (radix 86, TraceRep = the directory, an add-on save file
  // in it) unless one was written already, then runs the start-up.
  void Start();
  // Params.ini text used by Start(); tests may replace it before Start().
  std::string DefaultParams() const;

  // Log files as lines (CR LF split), empty when missing.
  std::vector<std::string> FileLines(const std::string& name) const { return dir.Lines(name); }

  // A place in the shared trace and message list that later lines do not
  // move: the count of lines ever logged (the list drops old lines at its
  // limits, so an index into it would slide).
  std::size_t Mark() const;
  // The lines logged since `mark`. Throws when the list's limits have dropped
  // some of them, rather than answer with part of them.
  std::vector<std::string> LinesSince(std::size_t mark) const;

  // How many lines of the shared trace and message list are exactly `line`.
  std::size_t TraceCount(std::string_view line) const;
  bool Traced(std::string_view line) const { return TraceCount(line) != 0; }

  TempDir dir;
  ManualPlatform platform;
  std::unique_ptr<Engine> engine;
  Engine& e() { return *engine; }
  const Engine& e() const { return *engine; }
};

}  // namespace pellam::testing
