// Information lines: the intake buffer, colours to digits, the repeat and
// checksum tests with their loss report, and Decode.
#include "intake/LineProtocol.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "intake/IntakeState.h"
#include "intake/IntakeView.h"
#include "intake/RecordInterpreter.h"
#include "logs/Logs.h"
#include "logs/Settings.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr int32_t kMaxInfoSize = 70;

// Digit `pos` of the current line; a position outside 1..75 reads as -1, the
// value of a digit that no pixel filled.
int32_t DigitAt(const IntakeState& in, int64_t pos) {
  if (pos < 1 || pos > IntakeState::kDigits) return -1;
  return in.LigneCompressee[static_cast<std::size_t>(pos)];
}

// The statistics counters stop at the top of their range instead of wrapping.
void CountUp(int32_t& counter) {
  if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}

// The digit a channel value stands for: the integer nearest to c / 3. No value
// lies halfway, so this is floor((c + 1) / 3), also for the negative channels
// of a colour that is not a 24-bit value.
int32_t NearestThird(int64_t channel) {
  const int64_t shifted = channel + 1;
  int64_t q = shifted / 3;
  if (shifted % 3 != 0 && shifted < 0) --q;
  return static_cast<int32_t>(q);
}

// x -> a * x + b in signed 32-bit wrap-around arithmetic.
struct Affine {
  uint32_t a;
  uint32_t b;
};

// First f, then g.
Affine Then(Affine f, Affine g) { return {g.a * f.a, g.a * f.b + g.b}; }

// `count` digits of -1 appended to `value` in radix `radix`: the step
// x -> x * B - 1 taken `count` times, by squaring.
uint32_t ApplyMissingDigits(uint32_t value, uint32_t radix, int64_t count) {
  Affine step{radix, ~uint32_t{0}};
  Affine total{1, 0};
  for (int64_t k = count; k > 0; k >>= 1) {
    if (k & 1) total = Then(total, step);
    step = Then(step, step);
  }
  return total.a * value + total.b;
}

}  // namespace

std::array<int32_t, 3> ColourDigits(int32_t colour) {
  // Channels by truncating division, as the add-on's colour arithmetic has
  // it; a value outside 0..0xFFFFFF still gives defined (large) digits.
  const int64_t value = colour;
  const int64_t h = value / 65536;
  const int64_t m = (value - 65536 * h) / 256;
  const int64_t l = value - 65536 * h - 256 * m;
  return {NearestThird(h), NearestThird(m), NearestThird(l)};
}

bool DigitsPassChecksum(std::span<const int32_t> digits, int32_t radix) {
  const auto at = [&](int32_t pos) {
    return pos >= 1 && static_cast<std::size_t>(pos) <= digits.size() ? digits[static_cast<std::size_t>(pos - 1)] : -1;
  };
  const int32_t n = at(3);
  if (n < 0 || n > kMaxInfoSize) return false;
  const int32_t expected = WrapAdd(WrapMul(at(n + 4), radix), at(n + 5));
  int32_t sum = 0;
  for (int32_t pos = 1; pos <= n + 3; ++pos) sum = WrapAdd(sum, at(pos));
  return expected == sum;
}

void SaisieInfoValue(IntakeView v, int32_t value) {
  auto& line = v.intake.LigneInfoCourante;
  if (value == -1) {
    v.logs.Trace("traitement saisie info");
    TraiteLigneInfo(v);
    reinitLigneInfoCourante(v);
    return;
  }
  for (int i = 1; i <= IntakeState::kPixels; ++i) {
    auto& entry = line[static_cast<std::size_t>(i)];
    if (entry == -1) {
      entry = value;
      return;
    }
  }
  // Full: the value is dropped, the 25 stay for the next -1.
  v.logs.ShowError("Erreur : essai ajout données à tableau complet"_w);
}

void TraiteLigneInfo(IntakeView v) {
  v.logs.Trace("TraiteLigneInfo");
  DecryptCurrentLine(v);
  if (!CurrentlineIDChanged(v)) {
    reinitLigneInfoCourante(v);
    return;
  }
  if (!CurrentlineChecksumOK(v)) {
    reinitLigneInfoCourante(v);
    return;
  }
  const int32_t info_size = GetCurrentInfoSize(v);
  const int32_t line_type = GetCurrentLignetype(v);
  EnregistrerInfo(v, line_type, info_size);
}

void DecryptCurrentLine(IntakeView v) {
  v.logs.Trace("DecryptCurrentLine");
  reinitLigneCompressee(v);
  auto& in = v.intake;
  for (int i = 1; i <= IntakeState::kPixels; ++i) {
    const int32_t colour = in.LigneInfoCourante[static_cast<std::size_t>(i)];
    if (colour == -1) break;
    const std::array<int32_t, 3> digits = ColourDigits(colour);
    const auto base = static_cast<std::size_t>(3 * i);
    in.LigneCompressee[base - 2] = digits[0];
    in.LigneCompressee[base - 1] = digits[1];
    in.LigneCompressee[base] = digits[2];
  }
}

bool CurrentlineIDChanged(IntakeView v) {
  auto& in = v.intake;
  const int32_t id = DigitAt(in, 1);
  v.logs.Trace(Cat("CurrentlineIDChanged ", id));
  if (id == in.LastLineID) {
    CountUp(in.LineIDRepeatCount);
    return false;
  }
  CountUp(in.LineIDChangedCount);
  in.LastLineID = id;
  return true;
}

bool CurrentlineChecksumOK(IntakeView v) {
  v.logs.Trace("CurrentlineChecksumOK");
  auto& in = v.intake;
  // The size is looked up twice, and each lookup writes its trace line.
  GetCurrentInfoSize(v);
  const int32_t n = GetCurrentInfoSize(v);
  bool pass = false;
  // A size outside 0..70 cannot be a line of the add-on: it fails without any
  // digit being read or written past the 75 of the line.
  if (n >= 0 && n <= kMaxInfoSize) {
    pass = DigitsPassChecksum(std::span<const int32_t>(in.LigneCompressee).subspan(1), v.settings.BaseColorNumber);
    // A record that reads past its payload finds zeros there.
    in.LigneCompressee[static_cast<std::size_t>(n + 4)] = 0;
    in.LigneCompressee[static_cast<std::size_t>(n + 5)] = 0;
  }
  if (pass) {
    v.logs.Trace("checksum ok");
    CountUp(in.GoodChecksumCount);
  } else {
    v.logs.Trace(Cat("checksum Pas ok ID ", in.LastLineID));
    CountUp(in.BadChecksumCount);
  }
  const int64_t bad = in.BadChecksumCount;
  const int64_t good = in.GoodChecksumCount;
  if (bad > 100 && 2 * bad > good) {
    const int64_t percent = 100 * bad / (bad + good);
    v.logs.ShowError(Cat("Mauvais checksum, perte info ", percent, " %"));
    v.logs.Trace(Cat("CheckSum ok : ", good, " bad : ", bad));
    in.GoodChecksumCount = 0;
    in.BadChecksumCount = 0;
  }
  return pass;
}

int32_t GetCurrentLignetype(IntakeView v) {
  v.logs.Trace("GetCurrentLignetype");
  return DigitAt(v.intake, 2);
}

int32_t GetCurrentInfoSize(IntakeView v) {
  v.logs.Trace("GetCurrentInfoSize");
  return DigitAt(v.intake, 3);
}

void reinitLigneInfoCourante(IntakeView v) {
  v.logs.Trace("reinitLigneInfoCourante");
  v.intake.LigneInfoCourante.fill(-1);
}

void reinitLigneCompressee(IntakeView v) {
  v.logs.Trace("reinitLigneCompressee");
  v.intake.LigneCompressee.fill(-1);
}

int32_t Decode(IntakeView v, int32_t size) {
  auto& in = v.intake;
  v.logs.Trace("Decode");
  v.logs.Trace(Cat("CurInfoPos : ", in.CurInfoPos));
  v.logs.Trace(Cat("Size : ", size));
  // Horner's rule in wrap-around arithmetic gives the positional sum modulo
  // 2^32, whatever the radix (0, 1, negative or huge) and the digits.
  const auto radix = static_cast<uint32_t>(v.settings.BaseColorNumber);
  uint32_t value = 0;
  int64_t pos = in.CurInfoPos;
  int64_t remaining = size > 0 ? size : 0;
  // Digits outside the table read -1; a run of them is applied in one go, so a
  // position or size far off the line costs no more than a short field.
  const int64_t before = pos < 1 ? std::min<int64_t>(remaining, 1 - pos) : 0;
  value = ApplyMissingDigits(value, radix, before);
  pos += before;
  remaining -= before;
  while (remaining > 0 && pos <= IntakeState::kDigits) {
    value = value * radix + static_cast<uint32_t>(DigitAt(in, pos));
    ++pos;
    --remaining;
  }
  value = ApplyMissingDigits(value, radix, remaining);
  const auto result = static_cast<int32_t>(value);
  v.logs.Trace(Cat("Sum : ", result));
  in.CurInfoPos = WrapAdd(in.CurInfoPos, size);
  return result;
}

}  // namespace pellam
