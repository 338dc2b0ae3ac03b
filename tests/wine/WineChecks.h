// What the Windows test hosts share: the checks, one line per check ("ok" or
// "FAILED" with what was found) and a tally whose exit code is 0 only when
// every check passed; and a file's bytes read whole. Header only.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace pellam::wine {

inline int g_passed = 0;
inline int g_failed = 0;

inline void Check(bool ok, const std::string& what, const std::string& detail = std::string()) {
  if (ok) {
    ++g_passed;
    std::printf("ok      %s\n", what.c_str());
  } else {
    ++g_failed;
    std::printf("FAILED  %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
  }
  std::fflush(stdout);
}

// Prints the tally; the exit code is 0 only when every check passed.
inline int Finish() {
  std::printf("%d passed, %d failed\n", g_passed, g_failed);
  return g_failed == 0 ? 0 : 1;
}

// A whole file's bytes; nothing when it cannot be opened.
inline std::optional<std::string> ReadBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

}  // namespace pellam::wine
