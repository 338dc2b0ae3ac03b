#pragma once
// The add-on's side of the information lines, for tests, benchmarks and
// `pellam play`: builds a record's payload digits from named fields, frames them
// into a line (id, type, size, payload, two checksum digits) and turns the
// line into the pixel colours the host reads off the screen.
//
// Line layout, by digit (n = payload size, 0 to 70):
//   1 id, 2 type, 3 n, 4..n+3 payload, n+4 = sum div B, n+5 = sum mod B,
// where sum is the plain sum of digits 1..n+3 and B the radix.
//
// Colours: each pixel carries three digits d1, d2, d3 as the channel values
// 3 d1 (bits 16-23), 3 d2 (bits 8-15) and 3 d3 (bits 0-7). A line of k digits
// takes ceil(k / 3) pixels; the channels of the last pixel that no digit fills
// are drawn as 0, so the reader sees digit 0 there. Those padding digits lie
// after the checksum, which the reader never adds up, and a record that reads
// past its payload finds zeros there, just as it finds the checksum digits
// zeroed once the line has been tested.
//
// Numbers are written in radix B with the field width of the record's layout
// (intake/RecordLayouts.h, the table the library reads by), most significant
// digit first. A digit must be drawable (0 to 85), so B is 2 to 86;
// a value that does not fit its field, or a negative one, is refused with
// std::invalid_argument rather than silently cut.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "intake/RecordLayouts.h"

namespace pellam::encoder {

inline constexpr int32_t kMaxDigit = 85;    // 255 / 3
inline constexpr int32_t kMaxPayload = 70;  // 25 pixels x 3 - 5
inline constexpr int32_t kMaxPixels = 25;

// ---------------------------------------------------------------------------
// Generic line building.

// Appends `value` as `width` digits in `radix`. 0 <= value < radix^width.
void AppendNumber(std::vector<int32_t>& digits, int32_t radix, int64_t value, int width);

// The full digit sequence of a line: id, type, size, payload, checksum high,
// checksum low. Refuses a payload above 70 digits or a digit above 85.
std::vector<int32_t> LineDigits(int32_t radix, int32_t id, int32_t type, const std::vector<int32_t>& payload);

// Colours of a digit sequence, three digits per pixel, the last pixel padded
// with digit 0. Every digit must lie in 0..85.
std::vector<int32_t> DigitsToColours(const std::vector<int32_t>& digits);

// LineDigits then DigitsToColours.
std::vector<int32_t> EncodeLine(int32_t radix, int32_t id, int32_t type, const std::vector<int32_t>& payload);

// The colour of one pixel from its three digits.
int32_t PixelColour(int32_t d1, int32_t d2, int32_t d3);

// ---------------------------------------------------------------------------
// Record types as numbered on the line.

enum RecordType : int32_t {
  kPlayerProfile = 1,
  kBindings = 2,
  kPlayerStatus = 3,
  kAuras = 4,  // 7 and 9 are read alike
  kTargetStatus = 5,
  kStringChunk = 6,
  kPetStatus = 8,
  kInventory = 11,
  kPartyMember = 12,
  kFiller = 14,
};

// ---------------------------------------------------------------------------
// Typed records, one member per field of the record's layout (the names and
// widths are the layout's: layout::kPlayerStatus and so on). Text fields are
// indexes into the game-text table; slot fields carry a creature id (the
// reader turns it into a slot).

// Part of the player, target, pet and party records.
struct CastBlock {
  int32_t cast_spell = 0;  // text index, 0 = no cast
  int32_t cast_rank = 0;   // text index
  int64_t cast_value1 = 0;
  int64_t cast_value2 = 0;
  int32_t channel_spell = 0;  // text index, 0 = no channel
  int32_t channel_rank = 0;   // text index
  int64_t channel_value1 = 0;
  int64_t channel_value2 = 0;
};

// Type 1.
struct PlayerProfile {
  int32_t id = 0;
  int32_t class_text = 0;
  int32_t race_text = 0;
  int32_t level = 0;
  int32_t max_hp = 0;
  int32_t power_kind = 0;
  int32_t max_power = 0;
  int64_t profile_a = 0;
  std::array<int32_t, layout::FieldOf(layout::kPlayerProfile, "values").repeat> profile_values{};  // values 1 to 12
  int32_t profile_b = 0;
  int32_t profile_c = 0;
  int32_t profile_text = 0;
  int32_t zone_text = 0;
  int32_t is_dead = 0;  // non-zero = dead
};

// Type 2. The record ends at the first pair holding a 0; with no such pair it
// ends with the payload (the zeroed checksum ends it).
struct Bindings {
  int32_t id = 0;
  int32_t start = 0;                               // binding number of the first pair
  std::vector<std::pair<int32_t, int32_t>> pairs;  // (a, b)
};

// Type 3.
struct PlayerStatus {
  int32_t id = 0;
  int32_t hp = 0;
  int32_t power = 0;
  int32_t combo_points = 0;
  int32_t flag_a = 0;     // non-zero = true
  int32_t flag_b = 0;     // non-zero = true
  int32_t in_combat = 0;  // non-zero = true
  CastBlock cast;
  int32_t x = 0;
  int32_t y = 0;
  int32_t target_id = 0;     // slot field
  int32_t flag_c = 0;        // 1 = true
  int32_t shooting = 0;      // 1 = true
  int32_t out_of_range = 0;  // 1 sets the sticky flag
  int32_t turn_requested = 0;
  int32_t too_close = 0;
  int32_t corpse_x = 0;
  int32_t corpse_y = 0;
};

struct AuraEntry {
  int32_t name = 0;  // text index, 0 keeps the slot's old name
  int32_t rank = 0;  // buff: text index (0 keeps the old rank); debuff: one digit written as text
};

// Types 4, 7, 9.
struct Auras {
  int32_t type = kAuras;  // 4, 7 or 9
  int32_t id = 0;
  std::vector<AuraEntry> buffs;
  std::vector<AuraEntry> debuffs;
  // The counts written on the line; by default the sizes of the lists. A
  // count above its list lets a record claim more than it carries.
  int32_t buff_count = -1;
  int32_t debuff_count = -1;
};

// Type 5.
struct TargetStatus {
  int32_t id = 0;
  int32_t hp = 0;
  int32_t max_hp = 0;
  int32_t power = 0;
  int32_t target_id = 0;    // slot field
  int32_t in_combat = 0;    // non-zero = true
  CastBlock cast;           // a rank index of 0 keeps the old rank
  int32_t drop_target = 0;  // 1 = true
};

// Type 6; a chunk carries at most layout::kChunkLength characters.
struct StringChunk {
  int32_t index = 0;  // entry of the game-text table
  int32_t chunk = 1;  // 1-based
  int32_t chunk_count = 1;
  std::string bytes;  // Windows-1252 bytes, written as codes 0..255 (0 ends the chunk)
};

// Type 8.
struct PetStatus {
  int32_t id = 0;
  int32_t hp = 0;
  int32_t max_hp = 0;
  int32_t power = 0;
  int32_t max_power = 0;
  int32_t target_id = 0;  // slot field
  int32_t in_combat = 0;  // non-zero = true
  CastBlock cast;
  int32_t happiness = 0;
};

// Type 11.
struct Inventory {
  int32_t soul_shards = 0;
  int32_t ranged_equipped = 0;
  int32_t healthstones = 0;
  int32_t mana_gems = 0;
  int32_t loot_x = 0;  // screen column
  int32_t loot_n = 0;  // rows of 0.96744 px from the bottom
};

// Type 12.
struct PartyMember {
  int32_t id = 0;
  int32_t position = 0;
  int32_t hp = 0;
  int32_t max_hp = 0;
  int32_t power = 0;
  int32_t max_power = 0;
  int32_t in_combat = 0;  // 1 = true
  CastBlock cast;
  int32_t x = 0;
  int32_t y = 0;
};

// Type 14, single digits that are dropped.
struct Filler {
  std::array<int32_t, layout::FieldOf(layout::kFiller, "digits").repeat> digits{};
};

// Payload digits of each record in `radix`.
std::vector<int32_t> Payload(int32_t radix, const CastBlock& r);
std::vector<int32_t> Payload(int32_t radix, const PlayerProfile& r);
std::vector<int32_t> Payload(int32_t radix, const Bindings& r);
std::vector<int32_t> Payload(int32_t radix, const PlayerStatus& r);
std::vector<int32_t> Payload(int32_t radix, const Auras& r);
std::vector<int32_t> Payload(int32_t radix, const TargetStatus& r);
std::vector<int32_t> Payload(int32_t radix, const StringChunk& r);
std::vector<int32_t> Payload(int32_t radix, const PetStatus& r);
std::vector<int32_t> Payload(int32_t radix, const Inventory& r);
std::vector<int32_t> Payload(int32_t radix, const PartyMember& r);
std::vector<int32_t> Payload(int32_t radix, const Filler& r);

// The line type of each record.
inline int32_t TypeOf(const PlayerProfile&) { return kPlayerProfile; }
inline int32_t TypeOf(const Bindings&) { return kBindings; }
inline int32_t TypeOf(const PlayerStatus&) { return kPlayerStatus; }
inline int32_t TypeOf(const Auras& r) { return r.type; }
inline int32_t TypeOf(const TargetStatus&) { return kTargetStatus; }
inline int32_t TypeOf(const StringChunk&) { return kStringChunk; }
inline int32_t TypeOf(const PetStatus&) { return kPetStatus; }
inline int32_t TypeOf(const Inventory&) { return kInventory; }
inline int32_t TypeOf(const PartyMember&) { return kPartyMember; }
inline int32_t TypeOf(const Filler&) { return kFiller; }

// The colours of a whole record line.
template <class Record>
std::vector<int32_t> EncodeRecord(int32_t radix, int32_t id, const Record& record) {
  return EncodeLine(radix, id, TypeOf(record), Payload(radix, record));
}

// A whole text as the chunk records that carry it (full chunks of
// layout::kChunkLength characters, at most 9 chunks), in the order the add-on
// sends them: 1, 2, ..., last.
std::vector<StringChunk> ChunksOf(int32_t index, const std::string& bytes);

// A single-valued field of a typed record, by its layout's name, and how to
// set it: how `pellam play` fills records from named values.
template <class Record>
struct NamedField {
  const layout::Field* field;
  void (*set)(Record& record, int64_t value);
};

// The single-valued fields of a record whose layout has no list (profile,
// player, target, pet, party, inventory), in layout order with the cast
// block's fields in its place. A row of values (the profile's) is not among
// them.
template <class Record>
std::span<const NamedField<Record>> NamedFields();

// ---------------------------------------------------------------------------
// Feeding a library.

// Each colour through the SaisieInfo export, then -1. `library` is whatever
// takes the export's calls: the tools' engine (host/Tooling.h), a session
// driver, a test's engine.
template <class Library>
void FeedColours(Library&& library, const std::vector<int32_t>& colours) {
  for (int32_t c : colours) library.SaisieInfo(c);
  library.SaisieInfo(-1);
}

// Sends records as lines, giving each a line id that differs from the one
// before (ids cycle through 0 .. min(radix, 86) - 1), in the engine's radix.
class LineFeeder {
 public:
  explicit LineFeeder(int32_t radix) : radix_(radix) {}

  int32_t radix() const { return radix_; }
  // The id the next line will carry.
  int32_t next_id() const { return next_id_; }
  void set_next_id(int32_t id) { next_id_ = id; }
  // Moves past the next id, as if a line had carried it (another sender did).
  void SkipId() { TakeId(); }

  // Colours of the next line, consuming its id.
  std::vector<int32_t> NextLine(int32_t type, const std::vector<int32_t>& payload);
  template <class Record>
  std::vector<int32_t> NextLine(const Record& record) {
    return NextLine(TypeOf(record), Payload(radix_, record));
  }

  template <class Library>
  void Send(Library&& library, int32_t type, const std::vector<int32_t>& payload) {
    FeedColours(library, NextLine(type, payload));
  }
  template <class Library, class Record>
  void Send(Library&& library, const Record& record) {
    FeedColours(library, NextLine(record));
  }

 private:
  int32_t TakeId();

  int32_t radix_;
  int32_t next_id_ = 1;
};

}  // namespace pellam::encoder
