#include "pellam/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace pellam::cli {
namespace fs = std::filesystem;

std::string ResolvedPath(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::string* reason) {
  std::error_code ec;
  // A directory opens for reading on some systems and reads as nothing.
  if (fs::is_directory(path, ec)) {
    if (reason) *reason = "it is a directory";
    return std::nullopt;
  }
  errno = 0;
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) {
    if (reason) *reason = errno ? std::strerror(errno) : "cannot be opened";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  const int read_errno = errno;
  std::fclose(f);
  if (failed) {
    if (reason) *reason = read_errno ? std::strerror(read_errno) : "read error";
    return std::nullopt;
  }
  return bytes;
}

bool WriteFileBytes(const fs::path& path, const std::string& bytes, std::string* reason) {
  errno = 0;
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) {
    if (reason) *reason = errno ? std::strerror(errno) : "cannot be opened";
    return false;
  }
  const std::size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  const int write_errno = errno;
  const bool closed = std::fclose(f) == 0;
  if (written != bytes.size() || !closed) {
    if (reason) *reason = write_errno ? std::strerror(write_errno) : "write error";
    return false;
  }
  return true;
}

std::string CannotRead(const fs::path& path, const std::string& reason) {
  return "cannot read " + ResolvedPath(path) + " (" + reason + ")";
}

std::string CannotWrite(const fs::path& path, const std::string& reason) {
  return "cannot write " + ResolvedPath(path) + " (" + reason + ")";
}

}  // namespace pellam::cli
