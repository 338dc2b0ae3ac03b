#pragma once
// What the library needs from the operating system: a clock, whole-file text
// I/O, a message box and the journal's date format. The real implementation is
// StdPlatform; tests and the test host's virtual mode use ManualPlatform.
#include <optional>
#include <string>
#include <vector>

namespace pellam {

// Outcome of a file operation; `error` says why it failed ("" on success).
struct FileResult {
  bool ok = false;
  std::string error;
};

// The clock counts days; times between two readings are taken in milliseconds.
constexpr double kMsPerDay = 86400000.0;

class Platform {
 public:
  virtual ~Platform() = default;

  // Local date-time as days since 30 December 1899. Never goes back.
  virtual double Now() = 0;
  // The journal's stamp: the regional short date, a space, the long time (wall clock).
  virtual std::string JournalStamp() = 0;

  // Whole file as bytes; nullopt (and `error`) when it cannot be read.
  virtual std::optional<std::string> ReadFile(const std::string& path, std::string* error) = 0;
  // Replaces the file's contents with `bytes`.
  virtual FileResult WriteFile(const std::string& path, const std::string& bytes) = 0;
  // Moves `from` over `to`, replacing it.
  virtual FileResult ReplaceFile(const std::string& from, const std::string& to) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  virtual void RemoveFile(const std::string& path) = 0;

  // A modal message box with an OK button (Windows-1252 text).
  virtual void MessageBox(const std::string& text) = 0;
};

// Splits file bytes into lines at CR, LF or CR LF. A break at the very end of
// the text starts no further empty line.
std::vector<std::string> SplitLines(const std::string& bytes);
// Joins lines (any sequence of strings), each ended by CR LF.
template <class Lines>
std::string JoinCrLf(const Lines& lines) {
  std::size_t total = 0;
  for (const auto& line : lines) total += line.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}
inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  return JoinCrLf<std::vector<std::string>>(lines);
}

// Reads a file as lines; nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(Platform& platform, const std::string& path,
                                                  std::string* error);

}  // namespace pellam
