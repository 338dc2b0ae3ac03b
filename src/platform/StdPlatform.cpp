#include "platform/StdPlatform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

#include "support/Text.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/WindowsFiles.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pellam {
namespace {

std::tm LocalTm(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return tm;
}

// Days from 1899-12-30 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned mp = m > 2 ? m - 3 : m + 9;
  const unsigned doy = (153 * mp + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days_since_1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return days_since_1970 + 25569;  // 1899-12-30 to 1970-01-01
}

#ifndef _WIN32
FileError ErrnoFailure() { return FileError{std::strerror(errno)}; }

FileError NotAFile() { return FileError{"not a regular file", /*not_a_file=*/true}; }

FileError TooLarge() { return FileError{"larger than 16 MiB", /*not_a_file=*/true}; }

// A name the system would cut at its NUL, so that it names another file.
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

FileError NulInName() { return FileError{"the name holds a NUL byte", /*not_a_file=*/true}; }
#endif

}  // namespace

double LocalWallClockDays() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const std::tm tm = LocalTm(t);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const int64_t days =
      DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday));
  const double seconds = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + static_cast<double>(ms) / 1000.0;
  return static_cast<double>(days) + seconds / 86400.0;
}

StdPlatform::StdPlatform() : start_local_days_(LocalWallClockDays()), start_steady_(std::chrono::steady_clock::now()) {}

double StdPlatform::Now() {
  const auto elapsed = std::chrono::steady_clock::now() - start_steady_;
  const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
  return start_local_days_ + ms / kMsPerDay;
}

std::string StdPlatform::JournalStamp() {
#ifdef _WIN32
  char date[128] = {0};
  char time[128] = {0};
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, sizeof date);
  GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, sizeof time);
  return std::string(date) + " " + time;
#else
  const std::tm tm = LocalTm(std::time(nullptr));
  std::ostringstream out;
  try {
    out.imbue(std::locale(""));  // the user's formats; the process's locale stays as it is
  } catch (const std::exception&) {
    out.imbue(std::locale::classic());
  }
  out << std::put_time(&tm, "%x") << ' ' << std::put_time(&tm, "%X");
  return out.str();
#endif
}

#ifdef _WIN32

// The library's names go to the system as they are, through the ANSI calls.
using LibraryNames = windows_files::AnsiNames;

FileResult<std::string> StdPlatform::ReadFile(const std::string& path) {
  return windows_files::Read<LibraryNames>(path);
}

FileResult<> StdPlatform::WriteFile(const std::string& path, std::string_view bytes) {
  return windows_files::Write<LibraryNames>(path, bytes);
}

FileResult<> StdPlatform::MoveFileOver(const std::string& from, const std::string& to) {
  return windows_files::MoveOver<LibraryNames>(from, to);
}

FileResult<> StdPlatform::RemoveFile(const std::string& path) { return windows_files::Remove<LibraryNames>(path); }

FileResult<> StdPlatform::CopyToNewFile(const std::string& from, const std::string& to) {
  return windows_files::CopyToNew<LibraryNames>(from, to);
}

bool StdPlatform::FileExists(const std::string& path) { return windows_files::Exists<LibraryNames>(path); }

#else

namespace {

// A descriptor closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

struct OpenedFile {
  Descriptor fd;
  off_t size = 0;
};

// Opens a regular file for reading. Without blocking: opening a pipe could
// wait for a writer forever. What was opened is checked on the descriptor
// itself, so nothing can take the name's place between a look and the open.
FileResult<OpenedFile> OpenRegularFile(const std::string& path) {
  Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return ErrnoFailure();
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return ErrnoFailure();
  if (!S_ISREG(st.st_mode)) return NotAFile();
  return OpenedFile{std::move(fd), st.st_size};
}

}  // namespace

FileResult<std::string> StdPlatform::ReadFile(const std::string& path) {
  if (HoldsNul(path)) return NulInName();
  FileResult<OpenedFile> file = OpenRegularFile(path);
  if (!file) return file.failure();
  if (file->size > static_cast<off_t>(kMaxReadBytes)) return TooLarge();
  // Read to the end, which may lie past the size seen if the file grows meanwhile.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(file->size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(file->fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoFailure();
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxReadBytes) return TooLarge();
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

FileResult<> StdPlatform::WriteFile(const std::string& path, std::string_view bytes) {
  if (HoldsNul(path)) return NulInName();
  // Something other than a regular file is never opened for writing: opening
  // a pipe could wait for a reader, and a device is not a log. The check on
  // the opened descriptor below closes the gap between the two looks.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return NotAFile();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return ErrnoFailure();
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return NotAFile();
  }
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Cut at what was written: the new bytes, or the part of them a failure let
  // through. A file that grew or kept its length needs no cut.
  if ((error != 0 || st.st_size > static_cast<off_t>(done)) && ftruncate(fd, static_cast<off_t>(done)) != 0 &&
      error == 0) {
    error = errno;
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return FileError{std::strerror(error)};
  return Done{};
}

FileResult<> StdPlatform::MoveFileOver(const std::string& from, const std::string& to) {
  if (HoldsNul(from) || HoldsNul(to)) return NulInName();
  struct stat st {};
  if (stat(to.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return NotAFile();
  if (std::rename(from.c_str(), to.c_str()) != 0) return ErrnoFailure();
  return Done{};
}

FileResult<> StdPlatform::RemoveFile(const std::string& path) {
  if (HoldsNul(path)) return NulInName();
  if (unlink(path.c_str()) != 0) return ErrnoFailure();  // a file, never a directory
  return Done{};
}

FileResult<> StdPlatform::CopyToNewFile(const std::string& from, const std::string& to) {
  if (HoldsNul(from) || HoldsNul(to)) return NulInName();
  FileResult<OpenedFile> in = OpenRegularFile(from);
  if (!in) return in.failure();
  // O_EXCL: made here and now, never something that was there before.
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (out < 0) {
    FileError failure = ErrnoFailure();
    failure.already_exists = errno == EEXIST;
    return failure;
  }
  int error = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in->fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        error = w < 0 ? errno : EIO;
        break;
      }
      done += w;
    }
    if (error != 0) break;
  }
  if (close(out) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(to.c_str());
    return FileError{std::strerror(error)};
  }
  return Done{};
}

bool StdPlatform::FileExists(const std::string& path) {
  if (HoldsNul(path)) return false;
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

#endif

void StdPlatform::ShowMessageBox(const std::string& text) {
#ifdef _WIN32
  MessageBoxA(nullptr, text.c_str(), "Pellam", MB_OK | MB_TASKMODAL);
#else
  // One line: breaks inside the text become blanks.
  std::string flat = text;
  for (char& c : flat) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const std::string line = "Pellam: " + Cp1252ToUtf8(flat) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
#endif
}

}  // namespace pellam
