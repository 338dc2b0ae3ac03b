#include "pellam/Files.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "pellam/ToolPlatform.h"

#ifdef _WIN32
#include "pellam/WideText.h"
#include "platform/WindowsFiles.h"
#endif

namespace pellam::cli {
namespace fs = std::filesystem;

#ifdef _WIN32
fs::path PathOf(std::string_view name) { return fs::path(WideFromUtf8(name)); }
std::string NameOf(const fs::path& path) { return Utf8FromWide(path.native()); }
std::string NameFromLibrary(std::string_view bytes) { return Utf8FromAnsi(bytes); }

// The system's words in UTF-8, as the tools' file errors give them.
std::string ReasonOf(const std::error_code& error) {
  if (error.category() != std::system_category()) return error.message();
  return windows_files::WideNames::Failure(static_cast<DWORD>(error.value())).text;
}

std::optional<std::string> EnvironmentValue(const char* variable) {
  const wchar_t* value = _wgetenv(WideFromUtf8(variable).c_str());
  if (value == nullptr || *value == L'\0') return std::nullopt;
  return Utf8FromWide(value);
}
#else
fs::path PathOf(std::string_view name) { return fs::path(std::string(name)); }
std::string NameOf(const fs::path& path) { return path.string(); }
std::string NameFromLibrary(std::string_view bytes) { return std::string(bytes); }
std::string ReasonOf(const std::error_code& error) { return error.message(); }

std::optional<std::string> EnvironmentValue(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}
#endif

std::string ResolvedPath(std::string_view name) {
  const fs::path path = PathOf(name);
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return NameOf((ec ? path : absolute).lexically_normal());
}

std::string FileNameOf(std::string_view name) { return NameOf(PathOf(name).filename()); }

bool IsDirectory(std::string_view name) {
  std::error_code ec;
  return fs::is_directory(PathOf(name), ec);
}

bool Exists(std::string_view name) {
  std::error_code ec;
  return fs::exists(PathOf(name), ec);
}

// Files go through the tools' platform, which reads and writes bytes exactly
// as the library's does.
std::optional<std::string> ReadFileBytes(std::string_view name, std::string* reason) {
  // A directory opens for reading on some systems and reads as nothing.
  if (IsDirectory(name)) {
    if (reason) *reason = "it is a directory";
    return std::nullopt;
  }
  FileResult<std::string> result = ToolPlatform().ReadFile(std::string(name));
  if (!result) {
    if (reason) *reason = result.error();
    return std::nullopt;
  }
  return std::move(*result);
}

bool WriteFileBytes(std::string_view name, std::string_view bytes, std::string* reason) {
  const FileResult<> result = ToolPlatform().WriteFile(std::string(name), bytes);
  if (!result && reason) *reason = result.error();
  return result.ok();
}

std::string CannotRead(std::string_view name, const std::string& reason) {
  return "cannot read " + ResolvedPath(name) + " (" + reason + ")";
}

std::string CannotWrite(std::string_view name, const std::string& reason) {
  return "cannot write " + ResolvedPath(name) + " (" + reason + ")";
}

}  // namespace pellam::cli
