#pragma once
// The platform the tools run the library's readers, writers and engines on:
// a manual clock and message boxes recorded (ManualPlatform), and files named
// as the tools name them, in UTF-8. On Windows its files go through the wide
// calls, with the very semantics of the library's own (in-place writes,
// pipes and devices refused, reads capped); elsewhere they are the library's.
#include <string>
#include <string_view>

#include "platform/ManualPlatform.h"

namespace pellam::cli {

class ToolPlatform : public ManualPlatform {
 public:
#ifdef _WIN32
  FileResult<std::string> ReadFile(const std::string& path) override;
  FileResult<> WriteFile(const std::string& path, std::string_view bytes) override;
  FileResult<> MoveFileOver(const std::string& from, const std::string& to) override;
  FileResult<> RemoveFile(const std::string& path) override;
  FileResult<> CopyToNewFile(const std::string& from, const std::string& to) override;
  bool FileExists(const std::string& path) override;
#endif
};

}  // namespace pellam::cli
