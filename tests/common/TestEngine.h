#pragma once
// An engine of its own for each test: a manual clock, a temporary directory
// as TraceRep, and message boxes recorded instead of shown.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "platform/ManualPlatform.h"

namespace pellam::testing {

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory with a final separator, usable as TraceRep.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // A file's lines (CR LF split), empty when it is missing.
  std::vector<std::string> Lines(const std::string& name) const;

 private:
  std::string path_;
};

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
