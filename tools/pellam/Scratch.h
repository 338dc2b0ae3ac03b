#pragma once
// Scratch directories for a run of the library from its files: a fresh
// directory of the run's own, and a directory made current while the run
// lasts (a built library reads ./Params.ini as it loads, and its settings
// name files relative to the current directory).
#include <filesystem>
#include <string>

namespace pellam::cli {

// Where fresh scratch directories go: PELLAM_PLAY_TMPDIR when set; else a
// memory-backed directory when the system has one (the library rewrites its
// logs at the end of every call, and on a disk each rewrite can wait for
// the disk); else the system's temporary directory.
std::filesystem::path ScratchBase();

// A fresh, empty directory under ScratchBase(), named `prefix` and a number.
// Throws std::runtime_error when none can be made.
std::filesystem::path MakeFreshScratch(const std::string& prefix);

// A fresh scratch directory (MakeFreshScratch) of one run, removed with all
// it holds when the run is over, whatever ended it.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& prefix) : path_(MakeFreshScratch(prefix)) {}
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes a directory current and goes back to the one before whatever happens.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& dir);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace pellam::cli
