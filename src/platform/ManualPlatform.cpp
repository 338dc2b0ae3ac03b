#include "platform/ManualPlatform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace pellam {

// dd/mm/yyyy hh:mm:ss of the manual clock, so journal lines are reproducible.
std::string ManualPlatform::JournalStamp() {
  // Whole seconds first, so that 23:59:59.7 rounds into the next day instead
  // of showing 24:00:00. Clocks far outside any real date are clamped.
  const double clamped = std::isfinite(now_) ? std::fmin(std::fmax(now_, 0.0), 2958465.0) : 0.0;
  const auto total_seconds = static_cast<int64_t>(std::llround(clamped * 86400.0));
  const int64_t day_seconds = total_seconds % 86400;
  const int64_t z = total_seconds / 86400 - 25569 + 719468;  // days since 0000-03-01
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04lld %02lld:%02lld:%02lld", d, m, static_cast<long long>(y),
                static_cast<long long>(day_seconds / 3600), static_cast<long long>(day_seconds / 60 % 60),
                static_cast<long long>(day_seconds % 60));
  return buffer;
}

double ManualPlatform::Now() {
  if (throwing_clock_reads > 0) {
    --throwing_clock_reads;
    throw std::runtime_error("clock failed unexpectedly");
  }
  return now_;
}

FileResult<std::string> ManualPlatform::ReadFile(const std::string& path) {
  if (unreadable.count(path) != 0) return FileError{"Permission denied"};
  return StdPlatform::ReadFile(path);
}

namespace {

// The whole file emptied, then written: fopen's "wb".
FileResult<> TruncateAndWrite(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return FileError{std::strerror(errno)};
  const std::size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  const bool closed = std::fclose(f) == 0;
  if (written != bytes.size() || !closed) return FileError{"write error"};
  return Done{};
}

}  // namespace

// A chosen failure of this write, if any: thrown, refused, or the n-th write.
// `cut` is set to how many bytes the write still puts down before failing.
std::optional<FileError> ManualPlatform::WriteFault(const std::string& path, std::optional<std::size_t>& cut) {
  if (throwing_writes > 0) {
    --throwing_writes;
    throw std::runtime_error("write failed unexpectedly: " + path);
  }
  if (unwritable.count(path) != 0) return FileError{"Permission denied"};
  if (failing_write > 0 && --failing_write == 0) {
    cut = cut_short_at;
    return FileError{"Input/output error"};
  }
  return std::nullopt;
}

FileResult<> ManualPlatform::WriteFile(const std::string& path, std::string_view bytes) {
  std::optional<std::size_t> cut;
  if (auto fault = WriteFault(path, cut)) {
    if (cut) (void)StdPlatform::WriteFile(path, bytes.substr(0, std::min(*cut, bytes.size())));
    return *fault;
  }
  if (disk_full) {
    (void)StdPlatform::WriteFile(path, bytes.substr(0, bytes.size() / 2));
    return FileError{"No space left on device"};
  }
  FileResult<> result = truncating_writes ? TruncateAndWrite(path, bytes) : StdPlatform::WriteFile(path, bytes);
  if (result) ++writes[path];
  return result;
}

FileResult<> ManualPlatform::CopyToNewFile(const std::string& from, const std::string& to) {
  std::optional<std::size_t> cut;
  if (auto fault = WriteFault(to, cut)) return *fault;
  if (disk_full) return FileError{"No space left on device"};
  FileResult<> result = StdPlatform::CopyToNewFile(from, to);
  if (result) ++writes[to];
  return result;
}

}  // namespace pellam
