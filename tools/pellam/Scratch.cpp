#include "pellam/Scratch.h"

#include <atomic>
#include <random>
#include <stdexcept>

#include "pellam/Files.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace pellam::cli {

namespace fs = std::filesystem;

fs::path ScratchBase() {
  if (const auto chosen = EnvironmentValue("PELLAM_PLAY_TMPDIR")) return PathOf(*chosen);
#ifndef _WIN32
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
#endif
  return fs::temp_directory_path();
}

fs::path MakeFreshScratch(const std::string& prefix) {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const fs::path base = ScratchBase();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path dir = base / (prefix + std::to_string(random()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (fs::create_directory(dir, ec)) return dir;
  }
  throw std::runtime_error("cannot make a scratch directory under " + ResolvedPath(NameOf(base)) +
                           " (set PELLAM_PLAY_TMPDIR to another place)");
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

CurrentDirectory::CurrentDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }

CurrentDirectory::~CurrentDirectory() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

}  // namespace pellam::cli
