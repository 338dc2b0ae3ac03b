#pragma once
// A temporary directory of a test's or a benchmark's own.
#include <string>
#include <vector>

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

// Params.ini for a library whose files are all in `dir`: radix 86, TraceRep
// the directory, the add-on's save file in it.
std::string ParamsFor(const TempDir& dir);

}  // namespace pellam::testing
