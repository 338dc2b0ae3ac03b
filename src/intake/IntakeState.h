#pragma once
// State of the information-line protocol.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pellam {

namespace detail {
template <std::size_t N>
constexpr std::array<int32_t, N> FilledWithMinusOne() {
  std::array<int32_t, N> a{};
  a.fill(-1);
  return a;
}
}  // namespace detail

struct IntakeState {
  static constexpr int kPixels = 25;
  static constexpr int kDigits = 75;

  // raw colours 1..25, -1 = empty
  std::array<int32_t, kPixels + 1> LigneInfoCourante = detail::FilledWithMinusOne<kPixels + 1>();
  // digits 1..75, -1 = not filled
  std::array<int32_t, kDigits + 1> LigneCompressee = detail::FilledWithMinusOne<kDigits + 1>();
  int32_t CurInfoPos = 1;          // next digit Decode reads
  int32_t LastLineID = -1;         // id of the last line taken; -1: none yet, so any first id is new
  int32_t LineIDChangedCount = 0;  // lines taken as new
  int32_t LineIDRepeatCount = 0;   // lines dropped as repeats of the last id
  int32_t GoodChecksumCount = 1;   // lines that passed the checksum: 1 at start, 0 after a loss report
  int32_t BadChecksumCount = 0;    // lines that failed it since start or the last loss report
};

}  // namespace pellam
