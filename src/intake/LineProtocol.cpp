// Information lines: the intake buffer, colours to digits, the repeat and
// checksum tests with their loss report, and Decode.
#include "intake/LineProtocol.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "intake/RecordInterpreter.h"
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

void SaisieInfoValue(Engine& e, int32_t value) {
  auto& line = e.intake.LigneInfoCourante;
  if (value == -1) {
    e.logs.Trace("traitement saisie info");
    TraiteLigneInfo(e);
    reinitLigneInfoCourante(e);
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
  e.logs.ShowError("Erreur : essai ajout données à tableau complet"_w);
}

void TraiteLigneInfo(Engine& e) {
  e.logs.Trace("TraiteLigneInfo");
  DecryptCurrentLine(e);
  if (!CurrentlineIDChanged(e)) {
    reinitLigneInfoCourante(e);
    return;
  }
  if (!CurrentlineChecksumOK(e)) {
    reinitLigneInfoCourante(e);
    return;
  }
  const int32_t info_size = GetCurrentInfoSize(e);
  const int32_t line_type = GetCurrentLignetype(e);
  EnregistrerInfo(e, line_type, info_size);
}

void DecryptCurrentLine(Engine& e) {
  e.logs.Trace("DecryptCurrentLine");
  reinitLigneCompressee(e);
  auto& in = e.intake;
  for (int i = 1; i <= IntakeState::kPixels; ++i) {
    const int32_t v = in.LigneInfoCourante[static_cast<std::size_t>(i)];
    if (v == -1) break;
    // Channels by truncating division, as the add-on's colour arithmetic has
    // it; a value outside 0..0xFFFFFF still gives defined (large) digits.
    const int64_t value = v;
    const int64_t h = value / 65536;
    const int64_t m = (value - 65536 * h) / 256;
    const int64_t l = value - 65536 * h - 256 * m;
    const auto base = static_cast<std::size_t>(3 * i);
    in.LigneCompressee[base - 2] = NearestThird(h);
    in.LigneCompressee[base - 1] = NearestThird(m);
    in.LigneCompressee[base] = NearestThird(l);
  }
}

bool CurrentlineIDChanged(Engine& e) {
  auto& in = e.intake;
  const int32_t id = DigitAt(in, 1);
  e.logs.Trace(Cat("CurrentlineIDChanged ", id));
  if (id == in.LastLineID) {
    CountUp(in.LineIDRepeatCount);
    return false;
  }
  CountUp(in.LineIDChangedCount);
  in.LastLineID = id;
  return true;
}

bool CurrentlineChecksumOK(Engine& e) {
  e.logs.Trace("CurrentlineChecksumOK");
  auto& in = e.intake;
  // The size is looked up twice, and each lookup writes its trace line.
  GetCurrentInfoSize(e);
  const int32_t n = GetCurrentInfoSize(e);
  bool pass = false;
  // A size outside 0..70 cannot be a line of the add-on: it fails without any
  // digit being read or written past the 75 of the line.
  if (n >= 0 && n <= kMaxInfoSize) {
    const int32_t radix = e.settings.BaseColorNumber;
    const int32_t expected = WrapAdd(WrapMul(DigitAt(in, n + 4), radix), DigitAt(in, n + 5));
    int32_t sum = 0;
    for (int32_t pos = 1; pos <= n + 3; ++pos) sum = WrapAdd(sum, DigitAt(in, pos));
    pass = expected == sum;
    // A record that reads past its payload finds zeros there.
    in.LigneCompressee[static_cast<std::size_t>(n + 4)] = 0;
    in.LigneCompressee[static_cast<std::size_t>(n + 5)] = 0;
  }
  if (pass) {
    e.logs.Trace("checksum ok");
    CountUp(in.GoodChecksumCount);
  } else {
    e.logs.Trace(Cat("checksum Pas ok ID ", in.LastLineID));
    CountUp(in.BadChecksumCount);
  }
  const int64_t bad = in.BadChecksumCount;
  const int64_t good = in.GoodChecksumCount;
  if (bad > 100 && 2 * bad > good) {
    const int64_t percent = 100 * bad / (bad + good);
    e.logs.ShowError(Cat("Mauvais checksum, perte info ", percent, " %"));
    e.logs.Trace(Cat("CheckSum ok : ", good, " bad : ", bad));
    in.GoodChecksumCount = 0;
    in.BadChecksumCount = 0;
  }
  return pass;
}

int32_t GetCurrentLignetype(Engine& e) {
  e.logs.Trace("GetCurrentLignetype");
  return DigitAt(e.intake, 2);
}

int32_t GetCurrentInfoSize(Engine& e) {
  e.logs.Trace("GetCurrentInfoSize");
  return DigitAt(e.intake, 3);
}

void reinitLigneInfoCourante(Engine& e) {
  e.logs.Trace("reinitLigneInfoCourante");
  e.intake.LigneInfoCourante.fill(-1);
}

void reinitLigneCompressee(Engine& e) {
  e.logs.Trace("reinitLigneCompressee");
  e.intake.LigneCompressee.fill(-1);
}

int32_t Decode(Engine& e, int32_t size) {
  auto& in = e.intake;
  e.logs.Trace("Decode");
  e.logs.Trace(Cat("CurInfoPos : ", in.CurInfoPos));
  e.logs.Trace(Cat("Size : ", size));
  // Horner's rule in wrap-around arithmetic gives the positional sum modulo
  // 2^32, whatever the radix (0, 1, negative or huge) and the digits.
  const auto radix = static_cast<uint32_t>(e.settings.BaseColorNumber);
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
  e.logs.Trace(Cat("Sum : ", result));
  in.CurInfoPos = WrapAdd(in.CurInfoPos, size);
  return result;
}

}  // namespace pellam
