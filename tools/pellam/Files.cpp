#include "pellam/Files.h"

#include <system_error>
#include <utility>

#include "platform/StdPlatform.h"

namespace pellam::cli {
namespace fs = std::filesystem;

std::string ResolvedPath(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

// Files go through the library's own platform, so that the tools read and
// write bytes exactly as it does.
std::optional<std::string> ReadFileBytes(const fs::path& path, std::string* reason) {
  std::error_code ec;
  // A directory opens for reading on some systems and reads as nothing.
  if (fs::is_directory(path, ec)) {
    if (reason) *reason = "it is a directory";
    return std::nullopt;
  }
  FileResult<std::string> result = StdPlatform().ReadFile(path.string());
  if (!result) {
    if (reason) *reason = result.error();
    return std::nullopt;
  }
  return std::move(*result);
}

bool WriteFileBytes(const fs::path& path, const std::string& bytes, std::string* reason) {
  const FileResult<> result = StdPlatform().WriteFile(path.string(), bytes);
  if (!result && reason) *reason = result.error();
  return result.ok();
}

std::string CannotRead(const fs::path& path, const std::string& reason) {
  return "cannot read " + ResolvedPath(path) + " (" + reason + ")";
}

std::string CannotWrite(const fs::path& path, const std::string& reason) {
  return "cannot write " + ResolvedPath(path) + " (" + reason + ")";
}

}  // namespace pellam::cli
