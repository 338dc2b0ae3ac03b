#pragma once
// What the library needs from the operating system: a clock, whole-file text
// I/O, a message box and the journal's date format. The real implementation is
// StdPlatform; the tests and the `pellam` subcommands that run the engine in
// this process use ManualPlatform.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellam {

// Why a file operation failed.
struct FileError {
  std::string text;             // the system's reason, for reports
  bool not_a_file = false;      // the path names a pipe, a device or a directory
  bool already_exists = false;  // a new file was asked for where something already is
};

// The largest file the library reads: its own files are a few hundred
// kilobytes at most, and a larger one (or a device that never ends) would
// only eat the host's memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} * 1024 * 1024;

// The value of a file operation that returns nothing but its success.
struct Done {};

// What every file operation answers: success with its value (the bytes of a
// read, Done for the others), or failure with the reason. It reads like an
// optional: `if (!r)`, `*r`, `r->size()`, and `r.error()` says why not.
template <class T = Done>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : value_(std::move(value)) {}
  FileResult(FileError failure) : failure_(std::move(failure)) {
    if (failure_.text.empty()) failure_.text = "failed";  // a failure always says something
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

  // Why it failed; empty on success.
  const std::string& error() const { return failure_.text; }
  // It failed because the path names no regular file: trying again will not help.
  bool not_a_file() const { return failure_.not_a_file; }
  // It failed because something already has the name it was to create.
  bool already_exists() const { return failure_.already_exists; }
  const FileError& failure() const { return failure_; }

 private:
  std::optional<T> value_;
  FileError failure_;
};

// The clock counts days; times between two readings are taken in milliseconds.
constexpr double kMsPerDay = 86400000.0;

// Every file operation refuses a path holding a NUL byte (not_a_file): the
// system would take the shorter name before it for the file meant.
class Platform {
 public:
  virtual ~Platform() = default;

  // Local date-time as days since 30 December 1899. Never goes back.
  virtual double Now() = 0;
  // The journal's stamp: the regional short date, a space, the long time (wall clock).
  virtual std::string JournalStamp() = 0;

  // The whole file as bytes. Only a regular file (on Windows a disk file) of
  // at most kMaxReadBytes is read; a pipe, a device or a directory is refused
  // (not_a_file) without blocking, a larger file is refused as too large.
  virtual FileResult<std::string> ReadFile(const std::string& path) = 0;
  // Makes the file hold exactly `bytes`, creating it if needed. The file is
  // written over in place (opened without emptying it, written from the
  // start, then cut to the new length), which costs the disk far less than
  // emptying it first. A path that names a pipe, a device or a directory is
  // refused (not_a_file) without writing, and without blocking. A write that
  // fails part-way leaves the part of `bytes` it wrote, never old bytes after
  // new ones.
  virtual FileResult<> WriteFile(const std::string& path, std::string_view bytes) = 0;
  // Renames `from` to `to`, replacing the file `to`; refused (not_a_file)
  // when `to` names something other than a regular file.
  virtual FileResult<> MoveFileOver(const std::string& from, const std::string& to) = 0;
  virtual FileResult<> RemoveFile(const std::string& path) = 0;
  // Makes `to`, a new file, a copy of the regular file `from`. Never replaces
  // anything: when `to` already names something it fails (already_exists).
  // A copy that fails part-way is removed.
  virtual FileResult<> CopyToNewFile(const std::string& from, const std::string& to) = 0;
  // Whether the path names a regular file (a directory, pipe or device is none).
  virtual bool FileExists(const std::string& path) = 0;

  // A modal message box with an OK button (Windows-1252 text).
  virtual void ShowMessageBox(const std::string& text) = 0;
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
inline std::string JoinCrLf(const std::vector<std::string>& lines) { return JoinCrLf<std::vector<std::string>>(lines); }

// Reads a file as lines.
FileResult<std::vector<std::string>> ReadLines(Platform& platform, const std::string& path);

// Writes beside the file (its name and ".tmp") and moves that over it, so
// the file is never half old and half new: a failed write leaves it whole.
FileResult<> WriteFileAtomically(Platform& platform, const std::string& path, std::string_view bytes);

}  // namespace pellam
