#include "platform/ManualPlatform.h"

#include <cmath>
#include <cstdio>

namespace pellam {

// dd/mm/yyyy hh:mm:ss of the manual clock, so journal lines are reproducible.
std::string ManualPlatform::JournalStamp() {
  const double days = std::floor(now_);
  auto z = static_cast<int64_t>(days) - 25569 + 719468;  // days since 0000-03-01
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  const auto seconds = static_cast<int64_t>(std::llround((now_ - days) * 86400.0));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04lld %02lld:%02lld:%02lld", d, m,
                static_cast<long long>(y), static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buffer;
}

}  // namespace pellam
