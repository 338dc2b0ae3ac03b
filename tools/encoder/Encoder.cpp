#include "encoder/Encoder.h"

#include <stdexcept>
#include <string>

#include "host/Exports.h"

namespace pellam::encoder {
namespace {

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

void Flag(std::vector<int32_t>& out, int32_t radix, int32_t v) { AppendNumber(out, radix, v, 1); }
void Text(std::vector<int32_t>& out, int32_t radix, int32_t index) { AppendNumber(out, radix, index, 2); }

void Append(std::vector<int32_t>& out, const std::vector<int32_t>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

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
    CheckDigit(d);
    sum += d;
  }
  // The checksum is the plain sum, written as two digits; with a small radix
  // the high digit may reach B or more, which the reader still multiplies out.
  digits.push_back(sum / radix);
  digits.push_back(sum % radix);
  CheckDigit(digits[digits.size() - 2]);
  return digits;
}

int32_t PixelColour(int32_t d1, int32_t d2, int32_t d3) {
  CheckDigit(d1);
  CheckDigit(d2);
  CheckDigit(d3);
  return (3 * d1) << 16 | (3 * d2) << 8 | (3 * d3);
}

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

std::vector<int32_t> Payload(int32_t radix, const CastBlock& r) {
  std::vector<int32_t> out;
  Text(out, radix, r.cast_spell);
  Text(out, radix, r.cast_rank);
  AppendNumber(out, radix, r.cast_value1, 5);
  AppendNumber(out, radix, r.cast_value2, 5);
  Text(out, radix, r.channel_spell);
  Text(out, radix, r.channel_rank);
  AppendNumber(out, radix, r.channel_value1, 5);
  AppendNumber(out, radix, r.channel_value2, 5);
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const PlayerProfile& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.id, 2);
  Text(out, radix, r.class_text);
  Text(out, radix, r.race_text);
  AppendNumber(out, radix, r.level, 1);
  AppendNumber(out, radix, r.max_hp, 3);
  AppendNumber(out, radix, r.power_kind, 1);
  AppendNumber(out, radix, r.max_power, 3);
  AppendNumber(out, radix, r.profile_a, 5);
  for (int32_t v : r.profile_values) AppendNumber(out, radix, v, 2);
  AppendNumber(out, radix, r.profile_b, 4);
  AppendNumber(out, radix, r.profile_c, 4);
  Text(out, radix, r.profile_text);
  Text(out, radix, r.zone_text);
  Flag(out, radix, r.is_dead);
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const Bindings& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.id, 2);
  AppendNumber(out, radix, r.start, 2);
  for (const auto& [a, b] : r.pairs) {
    AppendNumber(out, radix, a, 2);
    AppendNumber(out, radix, b, 2);
  }
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const PlayerStatus& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.id, 2);
  AppendNumber(out, radix, r.hp, 3);
  AppendNumber(out, radix, r.power, 3);
  AppendNumber(out, radix, r.combo_points, 1);
  Flag(out, radix, r.flag_a);
  Flag(out, radix, r.flag_b);
  Flag(out, radix, r.in_combat);
  Append(out, Payload(radix, r.cast));
  AppendNumber(out, radix, r.x, 3);
  AppendNumber(out, radix, r.y, 3);
  AppendNumber(out, radix, r.target_id, 2);
  Flag(out, radix, r.flag_c);
  Flag(out, radix, r.shooting);
  Flag(out, radix, r.out_of_range);
  Flag(out, radix, r.turn_requested);
  Flag(out, radix, r.too_close);
  AppendNumber(out, radix, r.corpse_x, 3);
  AppendNumber(out, radix, r.corpse_y, 3);
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const Auras& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.id, 2);
  const int32_t nb = r.buff_count >= 0 ? r.buff_count : static_cast<int32_t>(r.buffs.size());
  AppendNumber(out, radix, nb, 1);
  for (const auto& b : r.buffs) {
    Text(out, radix, b.name);
    Text(out, radix, b.rank);
  }
  const int32_t nd = r.debuff_count >= 0 ? r.debuff_count : static_cast<int32_t>(r.debuffs.size());
  AppendNumber(out, radix, nd, 1);
  for (const auto& d : r.debuffs) {
    Text(out, radix, d.name);
    AppendNumber(out, radix, d.rank, 1);
  }
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const TargetStatus& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.id, 2);
  AppendNumber(out, radix, r.hp, 2);
  AppendNumber(out, radix, r.max_hp, 2);
  AppendNumber(out, radix, r.power, 2);
  AppendNumber(out, radix, r.target_id, 2);
  Flag(out, radix, r.in_combat);
  Append(out, Payload(radix, r.cast));
  Flag(out, radix, r.drop_target);
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const StringChunk& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.index, 2);
  AppendNumber(out, radix, r.chunk, 1);
  AppendNumber(out, radix, r.chunk_count, 1);
  for (char c : r.bytes) AppendNumber(out, radix, static_cast<unsigned char>(c), 2);
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const PetStatus& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.id, 2);
  AppendNumber(out, radix, r.hp, 3);
  AppendNumber(out, radix, r.max_hp, 3);
  AppendNumber(out, radix, r.power, 3);
  AppendNumber(out, radix, r.max_power, 3);
  AppendNumber(out, radix, r.target_id, 2);
  Flag(out, radix, r.in_combat);
  Append(out, Payload(radix, r.cast));
  AppendNumber(out, radix, r.happiness, 1);
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const Inventory& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.soul_shards, 1);
  AppendNumber(out, radix, r.ranged_equipped, 1);
  AppendNumber(out, radix, r.healthstones, 1);
  AppendNumber(out, radix, r.mana_gems, 1);
  AppendNumber(out, radix, r.loot_x, 2);
  AppendNumber(out, radix, r.loot_n, 2);
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const PartyMember& r) {
  std::vector<int32_t> out;
  AppendNumber(out, radix, r.id, 2);
  AppendNumber(out, radix, r.position, 1);
  AppendNumber(out, radix, r.hp, 3);
  AppendNumber(out, radix, r.max_hp, 3);
  AppendNumber(out, radix, r.power, 3);
  AppendNumber(out, radix, r.max_power, 3);
  Flag(out, radix, r.in_combat);
  Append(out, Payload(radix, r.cast));
  AppendNumber(out, radix, r.x, 3);
  AppendNumber(out, radix, r.y, 3);
  return out;
}

std::vector<int32_t> Payload(int32_t radix, const Filler& r) {
  std::vector<int32_t> out;
  for (int32_t d : r.digits) AppendNumber(out, radix, d, 1);
  return out;
}

std::vector<StringChunk> ChunksOf(int32_t index, const std::string& bytes) {
  constexpr std::size_t kChunk = 33;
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

void FeedColours(Engine& e, const std::vector<int32_t>& colours) {
  for (int32_t c : colours) boundary::SaisieInfo(e, c);
  boundary::SaisieInfo(e, -1);
}

int32_t LineFeeder::TakeId() {
  const int32_t id = next_id_;
  const int32_t ids = radix_ < kMaxDigit + 1 ? radix_ : kMaxDigit + 1;
  next_id_ = (next_id_ + 1) % (ids > 1 ? ids : 2);
  return id;
}

std::vector<int32_t> LineFeeder::NextLine(int32_t type, const std::vector<int32_t>& payload) {
  return EncodeLine(radix_, TakeId(), type, payload);
}

void LineFeeder::Send(Engine& e, int32_t type, const std::vector<int32_t>& payload) {
  FeedColours(e, NextLine(type, payload));
}

}  // namespace pellam::encoder
