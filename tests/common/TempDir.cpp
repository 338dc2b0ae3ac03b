#include "common/TempDir.h"

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Platform.h"

namespace pellam::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const fs::path base =
      fs::temp_directory_path() / ("pellam-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(base);
  fs::create_directories(base);
  path_ = base.string() + "/";
}

TempDir::~TempDir() {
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

std::string ParamsFor(const TempDir& dir) {
  return "[Path]\r\nAddonSaveFile=" + dir.File("SavedVariables.lua") + "\r\nTraceRep=" + dir.path() +
         "\r\n[Graph]\r\nBaseColorNumber=86\r\n";
}

}  // namespace pellam::testing
