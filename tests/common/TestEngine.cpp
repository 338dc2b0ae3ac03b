/*
 * Gives each test a scratch directory and an engine that starts from a Params.ini inside it, and
 * reads back what the engine traced. A test writes its files first, calls Start, takes a mark,
 * acts, and then asks for the lines logged since that mark.
 */
#include "common/TestEngine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "host/Startup.h"
#include "platform/Platform.h"

namespace pellam::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // The process id separates test programs running side by side, and the counter separates
  // directories within one process.
  static std::atomic<int> counter{0};
  const fs::path base = fs::temp_directory_path() /
                        ("pellam-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A directory left by an earlier process with the same id would otherwise bring its old files
  // into this test.
  fs::remove_all(base);
  fs::create_directories(base);
  path_ = base.string() + "/";
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, which matters in a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary);
  out << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool TempDir::Exists(const std::string& name) const { return fs::exists(File(name)); }

std::vector<std::string> TempDir::Lines(const std::string& name) const {
  if (!Exists(name)) return {};
  return SplitLines(Read(name));
}

TestEngine::TestEngine() : engine(std::make_unique<Engine>(platform)) {}

std::string TestEngine::DefaultParams() const {
  return "[Path]\r\nAddonSaveFile=" + dir.File("SavedVariables.lua") + "\r\nTraceRep=" + dir.path() +
         "\r\n[Graph]\r\nBaseColorNumber=86\r\n";
}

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
