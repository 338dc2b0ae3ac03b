#pragma once
// The file fuzz targets' platform: the input is the one file there is, read
// from memory; every write, copy, move and removal is refused. So a fuzzed
// setting can name any path without a byte reaching the disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ManualPlatform.h"

namespace pellam::fuzz {

class InputFiles : public ManualPlatform {
 public:
  InputFiles(std::string path, const uint8_t* data, std::size_t size)
      : path_(std::move(path)), bytes_(reinterpret_cast<const char*>(data), size) {}
  explicit InputFiles(std::string path) : path_(std::move(path)) {}

  // The next input, in place of the last; the boxes shown for the last go.
  void SetInput(const uint8_t* data, std::size_t size) {
    bytes_.assign(reinterpret_cast<const char*>(data), size);
    message_boxes.clear();
  }

  const std::string& path() const { return path_; }
  const std::string& bytes() const { return bytes_; }

  FileResult<std::string> ReadFile(const std::string& path) override {
    if (path == path_) return bytes_;
    return FileError{"No such file or directory"};
  }
  bool FileExists(const std::string& path) override { return path == path_; }
  FileResult<> WriteFile(const std::string&, std::string_view) override { return Refused(); }
  FileResult<> MoveFileOver(const std::string&, const std::string&) override { return Refused(); }
  FileResult<> RemoveFile(const std::string&) override { return Refused(); }
  FileResult<> CopyToNewFile(const std::string&, const std::string&) override { return Refused(); }

 private:
  static FileError Refused() { return FileError{"Read-only file system"}; }

  std::string path_;
  std::string bytes_;
};

}  // namespace pellam::fuzz
