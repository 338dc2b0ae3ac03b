#pragma once
// The digit layouts of the information records: for each record type its
// fields in the order the add-on writes them, each with its width in digits
// and what it holds. The record interpreter reads a record by these widths
// and the tools that draw records (the line encoder, `pellam play`) write by
// them, so that a layout is stated here and nowhere else. The names are the
// ones the tools' scripts give the fields.
//
// What a layout cannot say stays with the code that reads it: the effect of
// each field on the model, where a list stops, and that the debuffs share the
// sixteen aura slots with the buffs.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pellam::layout {

enum class Kind : uint8_t {
  kCreature,     // the id of the creature the record is about, which it claims
  kSlot,         // the id of another creature, read as the slot that holds it
  kText,         // an index into the game texts (1..5000; any other is the empty text)
  kNumber,       // a whole number
  kFlagNonZero,  // true when not 0
  kFlagOne,      // true only when 1
  kPowerKind,    // the power bar: 1 rage, 2 focus, 3 energy, any other mana
  kCount,        // how many entries the list after it carries
  kCastBlock,    // the cast block: the fields of kCastBlock
  kList,         // entries laid out as `entry`, as many as a count or a stop says
};

struct Field {
  std::string_view name;
  int32_t width;  // digits of one value; a list's entries have their own
  Kind kind;
  int32_t repeat = 1;                 // values in a row; for a list, the most entries read
  std::span<const Field> entry = {};  // a list entry's fields, the cast block's

  constexpr int32_t digits() const { return width * repeat; }
};

inline constexpr int32_t kIdDigits = 2;    // a creature id, claimed or looked up
inline constexpr int32_t kTextDigits = 2;  // an index into the game texts

constexpr Field Creature() { return {"name", kIdDigits, Kind::kCreature}; }
constexpr Field Slot(std::string_view name) { return {name, kIdDigits, Kind::kSlot}; }
constexpr Field Text(std::string_view name) { return {name, kTextDigits, Kind::kText}; }
constexpr Field Number(std::string_view name, int32_t width, int32_t repeat = 1) {
  return {name, width, Kind::kNumber, repeat};
}
constexpr Field FlagNonZero(std::string_view name) { return {name, 1, Kind::kFlagNonZero}; }
constexpr Field FlagOne(std::string_view name) { return {name, 1, Kind::kFlagOne}; }
constexpr Field Count(std::string_view name) { return {name, 1, Kind::kCount}; }
constexpr Field List(std::string_view name, int32_t most, std::span<const Field> entry) {
  return {name, 0, Kind::kList, most, entry};
}

// The digits of a layout without lists.
constexpr int32_t Digits(std::span<const Field> fields) {
  int32_t sum = 0;
  for (const Field& f : fields) sum += f.kind == Kind::kList ? 0 : f.digits();
  return sum;
}

// The field of a layout by its name, found when compiling: a name the layout
// lacks does not compile.
consteval const Field& FieldOf(std::span<const Field> fields, std::string_view name) {
  for (const Field& f : fields) {
    if (f.name == name) return f;
  }
  throw "the layout has no field of that name";
}

// The cast block of the player, target, pet and party records: the spell
// being cast, then the spell being channelled, each with its rank and two
// values.
inline constexpr auto kCastBlock = std::to_array<Field>({
    Text("cast"),
    Text("castrank"),
    Number("caststart", 5),
    Number("castend", 5),
    Text("channel"),
    Text("channelrank"),
    Number("channelstart", 5),
    Number("channelend", 5),
});

constexpr Field CastBlock() { return {"castblock", Digits(kCastBlock), Kind::kCastBlock, 1, kCastBlock}; }

// Type 1.
inline constexpr auto kPlayerProfile = std::to_array<Field>({
    Creature(),
    Text("class"),
    Text("race"),
    Number("level", 1),
    Number("maxhp", 3),
    {"power", 1, Kind::kPowerKind},
    Number("maxmana", 3),
    Number("a", 5),
    Number("values", 2, 12),
    Number("b", 4),
    Number("c", 4),
    Text("text"),
    Text("zone"),
    FlagNonZero("dead"),
});

// Type 2: pairs for the bindings numbered from `start` on, up to the first
// pair that holds a 0.
inline constexpr auto kBindingPair = std::to_array<Field>({Number("a", 2), Number("b", 2)});
inline constexpr auto kBindings = std::to_array<Field>({
    Creature(),
    Number("start", 2),
    List("pairs", 17, kBindingPair),
});

// Type 3.
inline constexpr auto kPlayerStatus = std::to_array<Field>({
    Creature(),
    Number("hp", 3),
    Number("mana", 3),
    Number("combo", 1),
    FlagNonZero("flaga"),
    FlagNonZero("flagb"),
    FlagNonZero("combat"),
    CastBlock(),
    Number("x", 3),
    Number("y", 3),
    Slot("target"),
    FlagOne("flagc"),
    FlagOne("shooting"),
    FlagOne("outofrange"),
    FlagOne("turn"),
    FlagOne("tooclose"),
    Number("corpsex", 3),
    Number("corpsey", 3),
});

// Types 4, 7 and 9: the buffs, then the debuffs, each list after its count.
// A zero name or buff rank keeps the slot's earlier text; a debuff's rank is
// a digit, kept as its decimal text.
inline constexpr auto kBuff = std::to_array<Field>({Text("name"), Text("rank")});
inline constexpr auto kDebuff = std::to_array<Field>({Text("name"), Number("rank", 1)});
inline constexpr auto kAuras = std::to_array<Field>({
    Creature(),
    Count("nbuffs"),
    List("buffs", 16, kBuff),
    Count("ndebuffs"),
    List("debuffs", 16, kDebuff),
});

// Type 5.
inline constexpr auto kTargetStatus = std::to_array<Field>({
    Creature(),
    Number("hp", 2),
    Number("maxhp", 2),
    Number("mana", 2),
    Slot("target"),
    FlagNonZero("combat"),
    CastBlock(),
    FlagOne("drop"),
});

// Type 6: one chunk of a game text, its characters as Windows-1252 codes up
// to a code of 0 or a full chunk.
inline constexpr auto kCharacter = std::to_array<Field>({Number("code", 2)});
inline constexpr auto kStringChunk = std::to_array<Field>({
    Number("index", 2),
    Number("chunk", 1),
    Number("count", 1),
    List("text", 33, kCharacter),
});
inline constexpr int32_t kChunkLength = FieldOf(kStringChunk, "text").repeat;  // characters in a full chunk

// Type 8.
inline constexpr auto kPetStatus = std::to_array<Field>({
    Creature(),
    Number("hp", 3),
    Number("maxhp", 3),
    Number("mana", 3),
    Number("maxmana", 3),
    Slot("target"),
    FlagNonZero("combat"),
    CastBlock(),
    Number("happiness", 1),
});

// Type 11: the player's bag counts and ranged slot, and the loot point (the
// row counted upward from the bottom of the screen).
inline constexpr auto kInventory = std::to_array<Field>({
    Number("shards", 1),
    Number("ranged", 1),
    Number("healthstones", 1),
    Number("gems", 1),
    Number("lootx", 2),
    Number("lootn", 2),
});

// Type 12.
inline constexpr auto kPartyMember = std::to_array<Field>({
    Creature(),
    Number("position", 1),
    Number("hp", 3),
    Number("maxhp", 3),
    Number("mana", 3),
    Number("maxmana", 3),
    FlagOne("combat"),
    CastBlock(),
    Number("x", 3),
    Number("y", 3),
});

// Type 14: digits that are read and dropped.
inline constexpr auto kFiller = std::to_array<Field>({Number("digits", 1, 70)});

// The line types the record interpreter reads; a line of any other type
// passes the protocol's tests and is then ignored.
inline constexpr auto kRecordTypes = std::to_array<int32_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14});

constexpr bool IsRecordType(int32_t type) {
  for (const int32_t t : kRecordTypes) {
    if (t == type) return true;
  }
  return false;
}

}  // namespace pellam::layout
