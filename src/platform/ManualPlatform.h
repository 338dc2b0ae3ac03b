#pragma once
// A platform on a clock that moves only when told to, with message boxes
// recorded instead of shown. Files are real (tests use temporary directories).
// Used wherever the engine runs in this process without the real clock: the
// tests, the fuzz targets, and the `pellam` subcommands (play's virtual
// clock, the simulator, the path and rule tools).
//
// Tests can also make file operations fail on chosen paths, the way a locked
// file, a missing directory or a full disk would, fail a chosen write or cut
// it short, and count the writes. A copy counts as a write of its new file.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/StdPlatform.h"

namespace pellam {

class ManualPlatform : public StdPlatform {
 public:
  // 22 December 2026, 10:00:00 local time.
  static constexpr double kDefaultStart = 46378.0 + 10.0 / 24.0;

  explicit ManualPlatform(double start_days = kDefaultStart) : now_(start_days) {}

  double Now() override;
  std::string JournalStamp() override;
  void ShowMessageBox(const std::string& text) override { message_boxes.push_back(text); }
  FileResult<std::string> ReadFile(const std::string& path) override;
  FileResult<> WriteFile(const std::string& path, std::string_view bytes) override;
  FileResult<> CopyToNewFile(const std::string& from, const std::string& to) override;

  void SetNow(double days) { now_ = days; }
  void AdvanceMs(double ms) { now_ += ms / kMsPerDay; }

  std::vector<std::string> message_boxes;

  // Reads of these paths fail although the file exists.
  std::set<std::string> unreadable;
  // Writes to these paths fail and leave the file as it was.
  std::set<std::string> unwritable;
  // While set, every write stops half-way and fails, as on a full disk: the
  // file holds the first half of the new bytes. A copy makes nothing.
  bool disk_full = false;
  // The n-th write from now fails (1: the next write; 0: none). It leaves its
  // file as it was, or, with `cut_short_at` set, stops after that many bytes
  // as a write cut short: the file then holds that start of the new bytes.
  // A copy that fails makes nothing.
  int failing_write = 0;
  std::optional<std::size_t> cut_short_at;
  // The next this many writes throw instead of returning (any path).
  int throwing_writes = 0;
  // The next this many clock readings throw.
  int throwing_clock_reads = 0;
  // Successful writes per path.
  std::map<std::string, int> writes;
  // Writes empty the file first and then write it anew, as a plain rewrite
  // does: the reference the benchmarks measure the in-place write against.
  bool truncating_writes = false;

 private:
  std::optional<FileError> WriteFault(const std::string& path, std::optional<std::size_t>& cut);

  double now_;
};

}  // namespace pellam
