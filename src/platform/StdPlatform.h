#pragma once
// The real platform: files read and written through the system's own calls
// (POSIX or Win32), the local clock, and the operating system's message box
// and regional date format.
#include <chrono>

#include "platform/Platform.h"

namespace pellam {

class StdPlatform : public Platform {
 public:
  StdPlatform();

  double Now() override;
  std::string JournalStamp() override;
  FileResult<std::string> ReadFile(const std::string& path) override;
  FileResult<> WriteFile(const std::string& path, std::string_view bytes) override;
  FileResult<> MoveFileOver(const std::string& from, const std::string& to) override;
  FileResult<> RemoveFile(const std::string& path) override;
  FileResult<> CopyToNewFile(const std::string& from, const std::string& to) override;
  bool FileExists(const std::string& path) override;
  void ShowMessageBox(const std::string& text) override;

 private:
  // "Now" is the local date-time at start-up plus the monotonic time since, so
  // that a wall clock set back (end of summer time) cannot freeze cooldowns.
  double start_local_days_;
  std::chrono::steady_clock::time_point start_steady_;
};

// The current local date-time of the wall clock, as days since 30 December 1899.
double LocalWallClockDays();

}  // namespace pellam
