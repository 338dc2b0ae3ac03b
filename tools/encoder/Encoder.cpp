#include "encoder/Encoder.h"

#include <stdexcept>
#include <string>

#include "encoder/RecordMembers.h"

namespace pellam::encoder {
namespace {

// A radix of kMaxDigit + 1 is the largest allowed, because its highest digit is still one that can
// be drawn.
void CheckRadix(int32_t radix) {
  if (radix < 2 || radix > kMaxDigit + 1) {
    throw std::invalid_argument("radix must lie in 2..86, got " + std::to_string(radix));
  }
}

void CheckDigit(int32_t d) {
  if (d < 0 || d > kMaxDigit) {
    throw std::invalid_argument("digit cannot be drawn: " + std::to_string(d));
  }
}

void Append(std::vector<int32_t>& out, const std::vector<int32_t>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

// Writes the value with its most significant digit first, padded with zeros to the full width: 200
// in radix 86 with width 2 gives 2, 28, as 2 * 86 + 28 = 200. A width of 0 takes only the value 0
// and adds nothing. The checks come before the resize, so a refused value leaves the digits as
// they were.
void AppendNumber(std::vector<int32_t>& digits, int32_t radix, int64_t value, int width) {
  CheckRadix(radix);
  if (width < 0 || width > 12) throw std::invalid_argument("field width out of range");
  int64_t limit = 1;
  for (int i = 0; i < width; ++i) limit *= radix;
  if (value < 0 || value >= limit) {
    throw std::invalid_argument("value " + std::to_string(value) + " does not fit " + std::to_string(width) +
                                " digits in radix " + std::to_string(radix));
  }
  const std::size_t first = digits.size();
  digits.resize(first + static_cast<std::size_t>(width));
  for (int i = width - 1; i >= 0; --i) {
    digits[first + static_cast<std::size_t>(i)] = static_cast<int32_t>(value % radix);
    value /= radix;
  }
}

// The order is id, type, payload length, payload, then two checksum digits. In radix 86, id 1,
// type 2 and payload 10, 80 give 1, 2, 2, 10, 80 with the sum 95, so the line ends in 1, 9.
std::vector<int32_t> LineDigits(int32_t radix, int32_t id, int32_t type, const std::vector<int32_t>& payload) {
  CheckRadix(radix);
  if (payload.size() > static_cast<std::size_t>(kMaxPayload)) {
    throw std::invalid_argument("payload of " + std::to_string(payload.size()) + " digits exceeds 70");
  }
  std::vector<int32_t> digits;
  digits.reserve(payload.size() + 5);
  digits.push_back(id);
  digits.push_back(type);
  digits.push_back(static_cast<int32_t>(payload.size()));
  Append(digits, payload);
  int32_t sum = 0;
  for (int32_t d : digits) {
    // This also catches an id or type that is negative or too large, before anything is drawn.
    CheckDigit(d);
    sum += d;
  }
  // The checksum is the plain sum, written as two digits; with a small radix
  // the high digit may reach B or more, which the reader still multiplies out.
  digits.push_back(sum / radix);
  digits.push_back(sum % radix);
  // The low digit is below the radix, but the high one has no such bound: a sum of 230 in radix 10
  // gives 23, 0 and passes, while a sum of 200 in radix 2 gives 100 and is refused.
  CheckDigit(digits[digits.size() - 2]);
  return digits;
}

// Each digit takes one colour channel, at three times its value, so neighbouring digits lie three
// steps apart and 85 reaches 255. Digits 1, 2, 3 give 0x030609.
int32_t PixelColour(int32_t d1, int32_t d2, int32_t d3) {
  CheckDigit(d1);
  CheckDigit(d2);
  CheckDigit(d3);
  return (3 * d1) << 16 | (3 * d2) << 8 | (3 * d3);
}

// A last group of fewer than three digits is filled up with zeros: 7 digits make 3 colours, the
// last with two zeros. The length digit of a line still tells where its checksum ends.
std::vector<int32_t> DigitsToColours(const std::vector<int32_t>& digits) {
  std::vector<int32_t> colours;
  colours.reserve((digits.size() + 2) / 3);
  for (std::size_t i = 0; i < digits.size(); i += 3) {
    const int32_t d1 = digits[i];
    const int32_t d2 = i + 1 < digits.size() ? digits[i + 1] : 0;
    const int32_t d3 = i + 2 < digits.size() ? digits[i + 2] : 0;
    colours.push_back(PixelColour(d1, d2, d3));
  }
  return colours;
}

std::vector<int32_t> EncodeLine(int32_t radix, int32_t id, int32_t type, const std::vector<int32_t>& payload) {
  return DigitsToColours(LineDigits(radix, id, type, payload));
}

namespace {

using layout::Field;
using layout::FieldOf;

// A record whose layout has no list, written field by field in its layout.
template <class Record>
std::vector<int32_t> FixedPayload(int32_t radix, const Record& r) {
  std::vector<int32_t> out;
  members::AppendFields(out, radix, r);
  return out;
}

// The width comes from the layout alone, so a value too large for its field throws rather than
// pushing later fields out of place.
void Put(std::vector<int32_t>& out, int32_t radix, const Field& field, int64_t value) {
  AppendNumber(out, radix, value, field.width);
}

}  // namespace

std::vector<int32_t> Payload(int32_t radix, const CastBlock& r) { return FixedPayload(radix, r); }
std::vector<int32_t> Payload(int32_t radix, const PlayerProfile& r) { return FixedPayload(radix, r); }
std::vector<int32_t> Payload(int32_t radix, const PlayerStatus& r) { return FixedPayload(radix, r); }
std::vector<int32_t> Payload(int32_t radix, const TargetStatus& r) { return FixedPayload(radix, r); }
std::vector<int32_t> Payload(int32_t radix, const PetStatus& r) { return FixedPayload(radix, r); }
std::vector<int32_t> Payload(int32_t radix, const Inventory& r) { return FixedPayload(radix, r); }
std::vector<int32_t> Payload(int32_t radix, const PartyMember& r) { return FixedPayload(radix, r); }
std::vector<int32_t> Payload(int32_t radix, const Filler& r) { return FixedPayload(radix, r); }

// No count is written before the pairs; their number shows only in the payload length of the line.
std::vector<int32_t> Payload(int32_t radix, const Bindings& r) {
  constexpr auto& L = layout::kBindings;
  constexpr std::span<const Field> pair = FieldOf(L, "pairs").entry;
  std::vector<int32_t> out;
  Put(out, radix, FieldOf(L, "name"), r.id);
  Put(out, radix, FieldOf(L, "start"), r.start);
  for (const auto& [a, b] : r.pairs) {
    Put(out, radix, FieldOf(pair, "a"), a);
    Put(out, radix, FieldOf(pair, "b"), b);
  }
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const Auras& r) {
  constexpr auto& L = layout::kAuras;
  constexpr std::span<const Field> buff = FieldOf(L, "buffs").entry;
  constexpr std::span<const Field> debuff = FieldOf(L, "debuffs").entry;
  std::vector<int32_t> out;
  Put(out, radix, FieldOf(L, "name"), r.id);
  // A negative count means the size of the list; a count of 0 or more is written as given,
  // whatever the list holds. The debuff count below follows the same rule. Since the buffs are
  // written in between, the place of the debuff count depends on how many there are.
  const int32_t nb = r.buff_count >= 0 ? r.buff_count : static_cast<int32_t>(r.buffs.size());
  Put(out, radix, FieldOf(L, "nbuffs"), nb);
  for (const auto& b : r.buffs) {
    Put(out, radix, FieldOf(buff, "name"), b.name);
    Put(out, radix, FieldOf(buff, "rank"), b.rank);
  }
  const int32_t nd = r.debuff_count >= 0 ? r.debuff_count : static_cast<int32_t>(r.debuffs.size());
  Put(out, radix, FieldOf(L, "ndebuffs"), nd);
  for (const auto& d : r.debuffs) {
    Put(out, radix, FieldOf(debuff, "name"), d.name);
    Put(out, radix, FieldOf(debuff, "rank"), d.rank);
  }
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const StringChunk& r) {
  constexpr auto& L = layout::kStringChunk;
  std::vector<int32_t> out;
  Put(out, radix, FieldOf(L, "index"), r.index);
  Put(out, radix, FieldOf(L, "chunk"), r.chunk);
  Put(out, radix, FieldOf(L, "count"), r.chunk_count);
  // Without the cast, a byte above 127 would be negative where char is signed, and AppendNumber
  // would refuse it.
  for (char c : r.bytes) Put(out, radix, FieldOf(FieldOf(L, "text").entry, "code"), static_cast<unsigned char>(c));
  return out;
}

// Empty text still gives one chunk, with no bytes, so the index is sent all the same. Otherwise
// the count is rounded up: one byte more than kChunkLength makes two chunks. Chunks are numbered
// from 1 and each carries the total; the cuts count bytes, not characters.
std::vector<StringChunk> ChunksOf(int32_t index, const std::string& bytes) {
  constexpr auto kChunk = static_cast<std::size_t>(layout::kChunkLength);
  const std::size_t count = bytes.empty() ? 1 : (bytes.size() + kChunk - 1) / kChunk;
  if (count > 9) throw std::invalid_argument("text too long for 9 chunks");
  std::vector<StringChunk> chunks;
  for (std::size_t p = 0; p < count; ++p) {
    StringChunk c;
    c.index = index;
    c.chunk = static_cast<int32_t>(p + 1);
    c.chunk_count = static_cast<int32_t>(count);
    c.bytes = bytes.substr(p * kChunk, kChunk);
    chunks.push_back(std::move(c));
  }
  return chunks;
}

// The list is built on the first call for each record type and kept until the program ends, so the
// returned span stays valid.
template <class Record>
std::span<const NamedField<Record>> NamedFields() {
  static const std::vector<NamedField<Record>> fields = members::MakeNamedFields<Record>();
  return fields;
}
// The template's body is in this source file, so a record type used from elsewhere needs its
// instantiation here.
template std::span<const NamedField<PlayerProfile>> NamedFields<PlayerProfile>();
template std::span<const NamedField<PlayerStatus>> NamedFields<PlayerStatus>();
template std::span<const NamedField<TargetStatus>> NamedFields<TargetStatus>();
template std::span<const NamedField<PetStatus>> NamedFields<PetStatus>();
template std::span<const NamedField<PartyMember>> NamedFields<PartyMember>();
template std::span<const NamedField<Inventory>> NamedFields<Inventory>();

// Returns the current id and moves on to the next, starting again at 0 after radix - 1, so that
// the id stays a single digit: in radix 10, 9 is followed by 0.
int32_t LineFeeder::TakeId() {
  const int32_t id = next_id_;
  const int32_t ids = radix_ < kMaxDigit + 1 ? radix_ : kMaxDigit + 1;
  next_id_ = (next_id_ + 1) % (ids > 1 ? ids : 2);
  return id;
}

// The id is taken before the line is encoded, so a payload that is refused still uses one up.
std::vector<int32_t> LineFeeder::NextLine(int32_t type, const std::vector<int32_t>& payload) {
  return EncodeLine(radix_, TakeId(), type, payload);
}

}  // namespace pellam::encoder
