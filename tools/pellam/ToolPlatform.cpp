#include "pellam/ToolPlatform.h"

#ifdef _WIN32
#include "pellam/WideText.h"
#include "platform/WindowsFiles.h"

namespace pellam::cli {
// UTF-8 names go to the system as UTF-16, through the wide calls.
using Names = windows_files::WideNames;

FileResult<std::string> ToolPlatform::ReadFile(const std::string& path) {
  return windows_files::Read<Names>(WideFromUtf8(path));
}

FileResult<> ToolPlatform::WriteFile(const std::string& path, std::string_view bytes) {
  return windows_files::Write<Names>(WideFromUtf8(path), bytes);
}

FileResult<> ToolPlatform::MoveFileOver(const std::string& from, const std::string& to) {
  return windows_files::MoveOver<Names>(WideFromUtf8(from), WideFromUtf8(to));
}

FileResult<> ToolPlatform::RemoveFile(const std::string& path) {
  return windows_files::Remove<Names>(WideFromUtf8(path));
}

FileResult<> ToolPlatform::CopyToNewFile(const std::string& from, const std::string& to) {
  return windows_files::CopyToNew<Names>(WideFromUtf8(from), WideFromUtf8(to));
}

bool ToolPlatform::FileExists(const std::string& path) { return windows_files::Exists<Names>(WideFromUtf8(path)); }

}  // namespace pellam::cli
#endif
