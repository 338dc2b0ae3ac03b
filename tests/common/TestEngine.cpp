#include "common/TestEngine.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/Exports.h"
#include "host/Startup.h"
#include "platform/Platform.h"

namespace pellam::testing {

namespace fs = std::filesystem;

void EngineInput::SaisieInfo(int32_t value) { boundary::SaisieInfo(e, value); }

TestEngine::TestEngine() : engine(std::make_unique<Engine>(platform)) {}

std::string TestEngine::DefaultParams() const { return ParamsFor(dir); }

void TestEngine::Start() {
  // A Params.ini the test wrote beforehand is kept.
  if (!dir.Exists("Params.ini")) dir.Write("Params.ini", DefaultParams());
  RunStartup(*engine, dir.File("Params.ini"));
}

std::size_t TestEngine::Mark() const { return engine->logs.lines_logged(); }

std::vector<std::string> TestEngine::LinesSince(std::size_t mark) const {
  // The list may hold fewer lines than were logged. With 120 logged and 100 held, 99 are recent,
  // so a mark of 100 returns the last 20, while a mark of 10 asks for 110 and throws rather than
  // return a partial answer.
  const auto& lines = engine->logs.lines();
  const std::size_t logged = engine->logs.lines_logged();
  if (mark > logged) throw std::logic_error("a trace mark from another engine or run");
  const std::size_t wanted = logged - mark;
  // Once the list has dropped lines, its first line is the run's first and
  // the others are the latest ones.
  const std::size_t kept = logged == lines.size() ? lines.size() : lines.size() - 1;
  if (wanted > kept) {
    throw std::runtime_error("the trace dropped " + std::to_string(wanted - kept) +
                             " of the lines logged since the mark");
  }
  return std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(wanted), lines.end());
}

// Counts among the lines still held, so dropped ones are missed.
std::size_t TestEngine::TraceCount(std::string_view line) const {
  const auto& lines = engine->logs.lines();
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace pellam::testing
