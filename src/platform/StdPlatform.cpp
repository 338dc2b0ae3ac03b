#include "platform/StdPlatform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "support/Text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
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

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

double LocalWallClockDays() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const std::tm tm = LocalTm(t);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const int64_t days = DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                     static_cast<unsigned>(tm.tm_mday));
  const double seconds = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + static_cast<double>(ms) / 1000.0;
  return static_cast<double>(days) + seconds / 86400.0;
}

StdPlatform::StdPlatform()
    : start_local_days_(LocalWallClockDays()), start_steady_(std::chrono::steady_clock::now()) {}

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

std::optional<std::string> StdPlatform::ReadFile(const std::string& path, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (error) *error = ErrnoText();
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    if (error) *error = "read error";
    return std::nullopt;
  }
  return bytes;
}

FileResult StdPlatform::WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return {false, ErrnoText()};
  const std::size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  const bool closed = std::fclose(f) == 0;
  if (written != bytes.size() || !closed) return {false, "write error"};
  return {true, ""};
}

FileResult StdPlatform::ReplaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return {false, "cannot replace " + to + " (error " + IntToStr(GetLastError()) + ")"};
  }
#else
  if (std::rename(from.c_str(), to.c_str()) != 0) return {false, ErrnoText()};
#endif
  return {true, ""};
}

bool StdPlatform::FileExists(const std::string& path) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
#endif
}

void StdPlatform::RemoveFile(const std::string& path) { std::remove(path.c_str()); }

void StdPlatform::MessageBox(const std::string& text) {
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
