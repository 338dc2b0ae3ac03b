#include "play/RecordFields.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "encoder/Encoder.h"
#include "intake/RecordLayouts.h"
#include "intake/TextChunks.h"
#include "play/Session.h"

namespace pellam::play {
namespace {

namespace enc = pellam::encoder;
using layout::FieldOf;

// The script's view of a value, coarser than layout::Kind; KindOf maps one to the other and
// Resolver::Value picks the parser from it.
enum class Kind {
  kNumber,    // a whole number of `width` digits
  kFlag,      // 0/1, yes/no, true/false, on/off, or a digit
  kText,      // a game text: its index, "#n", or "" for none
  kCreature,  // a creature: its name's index, as a text field
  kPower,     // mana, rage, focus, energy, or a digit
};

// Ties a name in the script to the record member it fills. Fill looks a Def up by name, parses the
// value by kind and width, then hands the number to set.
template <class R>
struct Def {
  std::string_view name;
  // Empty when the field has no second name; FindDef tests for that before comparing.
  std::string_view alias;
  Kind kind;
  int width;
  // Stores the number as it is given, so the value must have passed Resolver::Value first, which
  // checks it against the field's kind and width.
  void (*set)(R&, int64_t);
};

// Resolves values of one step; errors name the field.
class Resolver {
 public:
  Resolver(const std::string& file, int line, int32_t radix, const TextTable& texts)
      : file_(file), line_(line), radix_(radix), texts_(texts) {}

  // Being noreturn lets the parsers end in Fail without a return value, and lets them use an
  // optional right after the test that calls it.
  [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
    throw ScriptError(file_, line_, field, message);
  }

  // The first value that no longer fits, radix to the power of width: radix 50 and width 2 give
  // 2500, so 2499 is the largest value accepted.
  int64_t Limit(int width) const {
    int64_t limit = 1;
    for (int i = 0; i < width; ++i) limit *= radix_;
    return limit;
  }

  // Reads decimal digits only, so a sign, a space or an empty value is a fault, while leading
  // zeros are allowed. The script writes decimal whatever the radix is; the radix only decides how
  // large the number may be.
  int64_t Number(const std::string& field, const std::string& value, int width) const {
    if (value.empty()) Fail(field, "a number is needed");
    int64_t n = 0;
    for (const char c : value) {
      if (c < '0' || c > '9') Fail(field, "\"" + value + "\" is not a whole number of 0 or more");
      n = n * 10 + (c - '0');
      // Tested after each digit so that n is at most 2^40 before the next multiplication by 10,
      // which keeps a very long number from overflowing int64_t before the width test is reached.
      if (n > (int64_t{1} << 40)) Fail(field, value + " is too large");
    }
    const int64_t limit = Limit(width);
    if (n >= limit) {
      Fail(field, value + " does not fit in " + std::to_string(width) + " digit" + (width > 1 ? "s" : "") +
                      " of radix " + std::to_string(radix_) + " (at most " + std::to_string(limit - 1) + ")");
    }
    return n;
  }

  int64_t Flag(const std::string& field, const std::string& value) const {
    static const std::array<std::pair<std::string_view, int>, 8> kWords = {
        {{"yes", 1}, {"no", 0}, {"true", 1}, {"false", 0}, {"on", 1}, {"off", 0}, {"y", 1}, {"n", 0}}};
    for (const auto& [word, n] : kWords) {
      if (value == word) return n;
    }
    if (value == "0" || value == "1") return value[0] - '0';
    Fail(field, "\"" + value + "\" is not a flag: yes or no (or on/off, true/false, 1/0)");
  }

  int64_t Power(const std::string& field, const std::string& value, int width) const {
    static const std::array<std::pair<std::string_view, int>, 4> kKinds = {
        {{"mana", 0}, {"rage", 1}, {"focus", 2}, {"energy", 3}}};
    for (const auto& [word, n] : kKinds) {
      if (value == word) return n;
    }
    return Number(field, value, width);
  }

  // A text field of `width` digits (a game text's index), or a creature named
  // by its text.
  int64_t Text(const std::string& field, const std::string& value, int width) const {
    if (value.empty()) return 0;
    if (value[0] == '#') return Number(field, value.substr(1), width);
    const auto bytes = Utf8ToCp1252(value);
    if (!bytes) Fail(field, "\"" + value + "\" has a character outside Windows-1252");
    const int32_t index = texts_.Find(*bytes);
    if (index == 0) {
      Fail(field, "\"" + value + "\" is not in the table of game texts (add it to the save file, or write #index)");
    }
    if (index >= Limit(width)) {
      Fail(field,
           "\"" + value + "\" has index " + std::to_string(index) + ", beyond " + std::to_string(width) + " digits");
    }
    return index;
  }

  // The one entry point for a value whose kind comes from a table. The width is ignored for flags,
  // which can only be 0 or 1.
  int64_t Value(const std::string& field, const std::string& value, Kind kind, int width) const {
    switch (kind) {
      case Kind::kNumber: return Number(field, value, width);
      case Kind::kFlag: return Flag(field, value);
      case Kind::kText:
      case Kind::kCreature: return Text(field, value, width);
      case Kind::kPower: return Power(field, value, width);
    }
    return 0;
  }

  // Comma-separated items, trimmed; an empty value is an empty list.
  static std::vector<std::string> List(const std::string& value) {
    std::vector<std::string> items;
    if (value.find_first_not_of(" \t") == std::string::npos) return items;
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = value.find(',', start);
      std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      const std::size_t b = item.find_first_not_of(" \t");
      const std::size_t e = item.find_last_not_of(" \t");
      // Empty items are kept: "1,,2" gives three items and "1," gives two. Number then rejects the
      // empty one, whereas Text reads it as 0. As every comma splits, a text that contains a comma
      // must be written as "#n" in a list.
      items.push_back(b == std::string::npos ? std::string() : item.substr(b, e - b + 1));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return items;
  }

  int32_t radix() const { return radix_; }

 private:
  // Held by reference, as is texts_, so a Resolver must not outlive either. It also means that a
  // text added by a chunk is seen by the same Resolver at once.
  const std::string& file_;
  int line_;
  int32_t radix_;
  const TextTable& texts_;
};

using Fields = std::map<std::string, std::string>;

// How a script writes a field, by what the field holds.
Kind KindOf(layout::Kind kind) {
  // A slot holds a creature's id, so a script names it just as it names the creature. A layout
  // kind not listed here is read as a plain number.
  switch (kind) {
    case layout::Kind::kCreature:
    case layout::Kind::kSlot: return Kind::kCreature;
    case layout::Kind::kText: return Kind::kText;
    case layout::Kind::kFlagNonZero:
    case layout::Kind::kFlagOne: return Kind::kFlag;
    case layout::Kind::kPowerKind: return Kind::kPower;
    default: return Kind::kNumber;
  }
}

// The other name a script may give a field ("power" for a creature's mana;
// the profile's own "power" field is its power kind, and it has no mana).
std::string_view AliasOf(std::string_view name) {
  if (name == "mana") return "power";
  if (name == "maxmana") return "maxpower";
  if (name == "ranged") return "wand";
  return "";
}

// The fields of a record with a fixed layout, as the layout names them.
template <class R>
const std::vector<Def<R>>& DefsOf() {
  // Built on the first call for each R and then kept, so the pointers FindDef returns into it stay
  // valid.
  static const std::vector<Def<R>> defs = [] {
    std::vector<Def<R>> d;
    for (const auto& named : enc::NamedFields<R>()) {
      const layout::Field& f = *named.field;
      d.push_back({f.name, AliasOf(f.name), KindOf(f.kind), f.width, named.set});
    }
    return d;
  }();
  return defs;
}

// Field names a record accepts besides those of its table.
const std::set<std::string>& ExtraFields(const std::string& keyword) {
  // These are fields that Build reads by hand. A name added here passes CheckNames, but Fill skips
  // names without a Def, so the keyword's branch in Build must read it or the value would be
  // dropped without a word.
  static const std::map<std::string, std::set<std::string>> extras = {
      {"profile", {"values"}},
      {"auras", {"name", "type", "buffs", "debuffs", "nbuffs", "ndebuffs"}},
      {"bindings", {"name", "start", "pairs"}},
      {"chunk", {"index", "text", "chunk", "count"}},
      {"filler", {"digits"}},
  };
  static const std::set<std::string> none;
  const auto it = extras.find(keyword);
  return it == extras.end() ? none : it->second;
}

// Returns null for an unknown name. The test for an empty alias keeps an empty field name from
// matching the first field that has no alias.
template <class R>
const Def<R>* FindDef(const std::vector<Def<R>>& defs, const std::string& name) {
  for (const auto& d : defs) {
    if (d.name == name || (!d.alias.empty() && d.alias == name)) return &d;
  }
  return nullptr;
}

// Starts from a value-initialized record, so fields that were neither given nor carried keep their
// defaults. Names without a Def, such as the profile's "values", are passed over here; CheckNames
// has to run first to catch misspelled ones.
template <class R>
R Fill(const std::vector<Def<R>>& defs, const Fields& fields, const Resolver& r) {
  R record{};
  for (const auto& [name, value] : fields) {
    const Def<R>* def = FindDef(defs, name);
    if (def) def->set(record, r.Value(name, value, def->kind, def->width));
  }
  return record;
}

template <class R>
std::string KnownFields(const std::vector<Def<R>>& defs, const std::string& keyword) {
  std::string out;
  for (const auto& d : defs) out += (out.empty() ? "" : ", ") + std::string(d.name);
  for (const auto& e : ExtraFields(keyword)) out += (out.empty() ? "" : ", ") + e;
  return out;
}

// Checks only what this step wrote, since carried fields passed the same test when they were first
// given. "lineid" belongs to the line rather than the record, so it is accepted for every keyword.
template <class R>
void CheckNames(const std::vector<Def<R>>& defs, const std::string& keyword, const std::vector<FieldValue>& given,
                const Resolver& r) {
  for (const auto& f : given) {
    if (f.name == "lineid") continue;
    if (FindDef(defs, f.name) || ExtraFields(keyword).count(f.name)) continue;
    r.Fail(f.name, "not a field of '" + keyword + "' (fields: " + KnownFields(defs, keyword) + ", lineid)");
  }
}

// Aura names, each with an optional "@rank": a text for a buff, a digit for a
// debuff, in the widths of the list's entry.
std::vector<enc::AuraEntry> AuraList(const Resolver& r, const std::string& field, const std::string& value,
                                     bool debuff) {
  constexpr std::span<const layout::Field> buff_entry = FieldOf(layout::kAuras, "buffs").entry;
  constexpr std::span<const layout::Field> debuff_entry = FieldOf(layout::kAuras, "debuffs").entry;
  const layout::Field& name_field = debuff ? FieldOf(debuff_entry, "name") : FieldOf(buff_entry, "name");
  const layout::Field& rank_field = debuff ? FieldOf(debuff_entry, "rank") : FieldOf(buff_entry, "rank");
  std::vector<enc::AuraEntry> out;
  for (const std::string& item : Resolver::List(value)) {
    enc::AuraEntry entry;
    // The last "@" splits the item, so a name may contain one itself: "a@b@2" is the text "a@b"
    // with rank 2. Without an "@" the rank keeps the default of AuraEntry.
    const std::size_t at = item.rfind('@');
    const std::string name = at == std::string::npos ? item : item.substr(0, at);
    entry.name = static_cast<int32_t>(r.Text(field, name, name_field.width));
    if (at != std::string::npos) {
      const std::string rank = item.substr(at + 1);
      entry.rank = static_cast<int32_t>(debuff ? r.Number(field, rank, rank_field.width)
                                               : r.Text(field, rank, rank_field.width));
    }
    out.push_back(entry);
  }
  return out;
}

// What the library makes of one chunk, so that later steps can name the text.
void ApplyChunk(TextTable& texts, const enc::StringChunk& c) {
  // An index outside the table changes nothing here, though Build still sends the line.
  if (c.index < 1 || c.index > TextTable::kSize) return;
  // The library reads the codes up to a 0 or a full chunk.
  const std::size_t length = std::min<std::size_t>(c.bytes.find('\0'), layout::kChunkLength);
  std::string entry = texts.At(c.index);
  // Merges this chunk into the text read from the table, so the chunks of a long text can arrive
  // in separate steps.
  PutTextChunk(entry, c.chunk, c.chunk_count, c.bytes.substr(0, length));
  texts.Set(c.index, entry);
}

// The value a record carries for a field of its table, written under the
// field's name or its alias (the last in name order wins, as in Fill); empty
// when the record never gave it.
template <class R>
std::string Carried(const std::vector<Def<R>>& defs, const Fields& fields, std::string_view field) {
  std::string value;
  for (const auto& [name, v] : fields) {
    if (const Def<R>* def = FindDef(defs, name); def && def->name == field) value = v;
  }
  return value;
}

// Gives 0 for a field the record never carried. The lookup below cannot return null, because
// Carried only finds a value through a Def of that very name.
template <class R>
int64_t CarriedNumber(const std::vector<Def<R>>& defs, const Fields& fields, std::string_view field,
                      const Resolver& r) {
  const std::string value = Carried(defs, fields, field);
  if (value.empty()) return 0;
  const Def<R>* def = FindDef(defs, std::string(field));
  return r.Value(std::string(field), value, def->kind, def->width);
}

// A text field as people read it: the text written, or the table's text for "#n".
std::string ShownText(const std::string& value, const TextTable& texts) {
  if (value.empty() || value[0] != '#') return value;
  int32_t index = 0;
  // Reads "#12" as 1, then 12. Anything but digits after the "#" returns the value as written, and
  // the bound on index stops a long run of digits from growing it further.
  for (std::size_t i = 1; i < value.size() && index < TextTable::kSize; ++i) {
    if (value[i] < '0' || value[i] > '9') return value;
    index = index * 10 + (value[i] - '0');
  }
  return Cp1252ToUtf8Text(texts.At(index));
}

}  // namespace

// Summarizes what the records so far have told the library. It starts from the last player record,
// adds the profile with the same id, then the target that the player record names. Without a
// player record whose name still resolves, the state comes back empty. Build calls it after
// storing the new record, so that record is included.
SentState RecordBuilder::CurrentState(int line, const TextTable& texts) const {
  const Resolver r(file_, line, radix_, texts);
  // A creature's id; none for a name the table no longer holds (after a restart).
  auto id_of = [&](const std::string& name) -> std::optional<int64_t> {
    try {
      return r.Text("name", name, layout::kIdDigits);
    } catch (const ScriptError&) {
      return std::nullopt;
    }
  };
  // The record of `keyword` whose creature is `id`, however its name was written.
  auto record_of = [&](const std::string& keyword, std::optional<int64_t> id) -> const Fields* {
    // Needed because two names that fail to resolve both give nullopt and would compare equal,
    // which would match records of unrelated creatures.
    if (!id) return nullptr;
    for (const auto& [key, fields] : carried_) {
      // Keys hold the name as it was written, so the comparison is by id: a record written for
      // "#12" is found for the text at index 12 too.
      if (key.first == keyword && id_of(key.second) == id) return &fields;
    }
    return nullptr;
  };

  SentState state;
  const auto player_name = last_name_.find("player");
  if (player_name == last_name_.end()) return state;
  const std::optional<int64_t> player_id = id_of(player_name->second);
  const Fields* player_record = record_of("player", player_id);
  if (!player_record) return state;
  const Fields& player = *player_record;
  PlayerState p;
  p.name = ShownText(player_name->second, texts);
  p.x = CarriedNumber(DefsOf<enc::PlayerStatus>(), player, "x", r);
  p.y = CarriedNumber(DefsOf<enc::PlayerStatus>(), player, "y", r);
  p.hp = CarriedNumber(DefsOf<enc::PlayerStatus>(), player, "hp", r);
  p.power = CarriedNumber(DefsOf<enc::PlayerStatus>(), player, "mana", r);
  p.combat = CarriedNumber(DefsOf<enc::PlayerStatus>(), player, "combat", r) != 0;
  static constexpr const char* kPowerKinds[] = {"mana", "rage", "focus", "energy"};
  // Stands when no profile has been sent; the zone, the maximums and the dead flag then keep their
  // defaults as well.
  p.power_kind = kPowerKinds[0];
  if (const Fields* profile = record_of("profile", player_id)) {
    p.zone = ShownText(Carried(DefsOf<enc::PlayerProfile>(), *profile, "zone"), texts);
    p.maxhp = CarriedNumber(DefsOf<enc::PlayerProfile>(), *profile, "maxhp", r);
    p.maxpower = CarriedNumber(DefsOf<enc::PlayerProfile>(), *profile, "maxmana", r);
    p.dead = CarriedNumber(DefsOf<enc::PlayerProfile>(), *profile, "dead", r) != 0;
    const int64_t kind = CarriedNumber(DefsOf<enc::PlayerProfile>(), *profile, "power", r);
    // Turns the number back into the word a script would use: 1 becomes "rage", and a kind with no
    // word, such as 5, becomes "5". Number never gives a negative, so the upper bound is enough.
    p.power_kind = kind < 4 ? kPowerKinds[kind] : std::to_string(kind);
  }
  state.player = p;

  const std::string target_name = Carried(DefsOf<enc::PlayerStatus>(), player, "target");
  // A target that was never given, or was cleared with an empty value, leaves state.target unset.
  // A named target without a record of its own still appears, with its name and default health.
  if (!target_name.empty()) {
    TargetState target;
    target.name = ShownText(target_name, texts);
    if (const Fields* record = record_of("target", id_of(target_name))) {
      target.hp = CarriedNumber(DefsOf<enc::TargetStatus>(), *record, "hp", r);
      target.maxhp = CarriedNumber(DefsOf<enc::TargetStatus>(), *record, "maxhp", r);
    }
    state.target = target;
  }
  return state;
}

// Build has a branch for each of these. A word added here without one would pass as a record
// keyword and yield no lines.
std::span<const std::string_view> RecordBuilder::Keywords() {
  static constexpr std::string_view kKeywords[] = {"profile", "player",    "target",   "pet",   "party",
                                                   "auras",   "inventory", "bindings", "chunk", "filler"};
  return kKeywords;
}

bool RecordBuilder::IsRecordKeyword(std::string_view keyword) {
  // Comparing iterators from separate calls works because every call returns a span over the same
  // static array.
  return std::find(Keywords().begin(), Keywords().end(), keyword) != Keywords().end();
}

std::vector<BuiltLine> RecordBuilder::Build(int line, const std::string& keyword, const std::vector<FieldValue>& given,
                                            TextTable& texts) {
  const Resolver r(file_, line, radix_, texts);

  // Duplicates are faults: which of the two was meant?
  std::set<std::string> seen;
  for (const auto& f : given) {
    if (!seen.insert(f.name).second) r.Fail(f.name, "given twice");
  }

  std::optional<int32_t> line_id;
  Fields fields;
  for (const auto& f : given) {
    if (f.name == "lineid") {
      line_id = static_cast<int32_t>(r.Number(f.name, f.value, 1));
    } else {
      fields[f.name] = f.value;
    }
  }

  // Carry the values of the last record of this kind for the same creature;
  // the inventory, which names none, carries those of the last inventory.
  const bool has_creature = keyword != "inventory" && keyword != "chunk" && keyword != "filler";
  const bool carries = has_creature || keyword == "inventory";
  std::string name;  // empty for the inventory
  if (has_creature) {
    if (const auto it = fields.find("name"); it != fields.end()) {
      name = it->second;
    } else if (const auto last = last_name_.find(keyword); last != last_name_.end()) {
      name = last->second;
    } else {
      r.Fail("name", "the first '" + keyword + "' record needs a name");
    }
  }
  if (carries) {
    Fields merged = carried_[{keyword, name}];
    for (const auto& [k, v] : fields) merged[k] = v;
    if (has_creature) merged["name"] = name;
    fields = std::move(merged);
  }

  auto line_of = [&](int32_t type, std::vector<int32_t> payload) {
    BuiltLine b;
    b.type = type;
    b.payload = std::move(payload);
    b.line_id = line_id;
    return b;
  };
  // A record whose fields are all in its table.
  auto from_table = [&](const auto& defs) {
    CheckNames(defs, keyword, given, r);
    const auto rec = Fill(defs, fields, r);
    return line_of(enc::TypeOf(rec), enc::Payload(radix_, rec));
  };

  std::vector<BuiltLine> out;
  try {
    if (keyword == "profile") {
      CheckNames(DefsOf<enc::PlayerProfile>(), keyword, given, r);
      auto rec = Fill(DefsOf<enc::PlayerProfile>(), fields, r);
      if (const auto it = fields.find("values"); it != fields.end()) {
        constexpr const layout::Field& values = FieldOf(layout::kPlayerProfile, "values");
        const auto items = Resolver::List(it->second);
        if (items.size() > rec.profile_values.size()) {
          r.Fail("values", "at most " + std::to_string(values.repeat) + " values");
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
          rec.profile_values[i] = static_cast<int32_t>(r.Number("values", items[i], values.width));
        }
      }
      out.push_back(line_of(enc::TypeOf(rec), enc::Payload(radix_, rec)));
    } else if (keyword == "player") {
      out.push_back(from_table(DefsOf<enc::PlayerStatus>()));
    } else if (keyword == "target") {
      out.push_back(from_table(DefsOf<enc::TargetStatus>()));
    } else if (keyword == "pet") {
      out.push_back(from_table(DefsOf<enc::PetStatus>()));
    } else if (keyword == "party") {
      out.push_back(from_table(DefsOf<enc::PartyMember>()));
    } else if (keyword == "inventory") {
      out.push_back(from_table(DefsOf<enc::Inventory>()));
    } else if (keyword == "auras") {
      static const std::vector<Def<enc::Auras>> none;
      CheckNames(none, keyword, given, r);
      constexpr auto& L = layout::kAuras;
      enc::Auras rec;
      rec.id = static_cast<int32_t>(r.Text("name", fields["name"], FieldOf(L, "name").width));
      if (const auto it = fields.find("type"); it != fields.end()) {
        const int64_t type = r.Number("type", it->second, 1);
        if (type != 4 && type != 7 && type != 9) r.Fail("type", "an aura record is of type 4, 7 or 9");
        rec.type = static_cast<int32_t>(type);
      }
      rec.buffs = AuraList(r, "buffs", fields["buffs"], false);
      rec.debuffs = AuraList(r, "debuffs", fields["debuffs"], true);
      if (const auto it = fields.find("nbuffs"); it != fields.end()) {
        rec.buff_count = static_cast<int32_t>(r.Number("nbuffs", it->second, FieldOf(L, "nbuffs").width));
      }
      if (const auto it = fields.find("ndebuffs"); it != fields.end()) {
        rec.debuff_count = static_cast<int32_t>(r.Number("ndebuffs", it->second, FieldOf(L, "ndebuffs").width));
      }
      const int32_t nb = rec.buff_count >= 0 ? rec.buff_count : static_cast<int32_t>(rec.buffs.size());
      const int32_t nd = rec.debuff_count >= 0 ? rec.debuff_count : static_cast<int32_t>(rec.debuffs.size());
      // The two lists share the creature's aura slots.
      const int32_t slots = FieldOf(L, "buffs").repeat;
      if (nb > slots) r.Fail("buffs", "at most " + std::to_string(slots) + " auras on one record");
      if (nb + nd > slots) r.Fail("debuffs", "buffs and debuffs together are at most " + std::to_string(slots));
      out.push_back(line_of(enc::TypeOf(rec), enc::Payload(radix_, rec)));
    } else if (keyword == "bindings") {
      static const std::vector<Def<enc::Bindings>> none;
      CheckNames(none, keyword, given, r);
      constexpr auto& L = layout::kBindings;
      constexpr std::span<const layout::Field> pair = FieldOf(L, "pairs").entry;
      // The pairs that fit in a line's payload after the name and start.
      constexpr auto kMostPairs =
          static_cast<std::size_t>((enc::kMaxPayload - layout::Digits(L)) / layout::Digits(pair));
      enc::Bindings rec;
      rec.id = static_cast<int32_t>(r.Text("name", fields["name"], FieldOf(L, "name").width));
      rec.start = static_cast<int32_t>(
          r.Number("start", fields.count("start") ? fields["start"] : "1", FieldOf(L, "start").width));
      for (const std::string& item : Resolver::List(fields["pairs"])) {
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos) r.Fail("pairs", "\"" + item + "\" is not a pair a:b");
        rec.pairs.emplace_back(static_cast<int32_t>(r.Number("pairs", item.substr(0, colon), FieldOf(pair, "a").width)),
                               static_cast<int32_t>(
                                   r.Number("pairs", item.substr(colon + 1), FieldOf(pair, "b").width)));
      }
      if (rec.pairs.size() > kMostPairs) {
        r.Fail("pairs", "at most " + std::to_string(kMostPairs) + " pairs on one line");
      }
      out.push_back(line_of(enc::TypeOf(rec), enc::Payload(radix_, rec)));
    } else if (keyword == "chunk") {
      static const std::vector<Def<enc::StringChunk>> none;
      CheckNames(none, keyword, given, r);
      constexpr auto& L = layout::kStringChunk;
      constexpr auto kChunk = static_cast<std::size_t>(layout::kChunkLength);
      if (!fields.count("index")) r.Fail("index", "a chunk needs the index of its text");
      const auto index = static_cast<int32_t>(r.Number("index", fields["index"], FieldOf(L, "index").width));
      const auto bytes = Utf8ToCp1252(fields["text"]);
      if (!bytes) r.Fail("text", "a character outside Windows-1252");
      if (bytes->find('\0') != std::string::npos) r.Fail("text", "the code 0 ends a chunk; it cannot be sent");
      std::vector<enc::StringChunk> chunks;
      if (fields.count("chunk") || fields.count("count")) {
        enc::StringChunk c;
        c.index = index;
        c.chunk = static_cast<int32_t>(
            r.Number("chunk", fields.count("chunk") ? fields["chunk"] : "1", FieldOf(L, "chunk").width));
        c.chunk_count = static_cast<int32_t>(
            r.Number("count", fields.count("count") ? fields["count"] : "1", FieldOf(L, "count").width));
        if (bytes->size() > kChunk) {
          r.Fail("text", "one chunk carries at most " + std::to_string(kChunk) + " characters");
        }
        c.bytes = *bytes;
        chunks.push_back(c);
      } else {
        if (bytes->size() > 9 * kChunk) {
          r.Fail("text", "a text travels in at most 9 chunks of " + std::to_string(kChunk) + " characters");
        }
        chunks = enc::ChunksOf(index, *bytes);
      }
      for (const auto& c : chunks) {
        ApplyChunk(texts, c);
        out.push_back(line_of(enc::TypeOf(c), enc::Payload(radix_, c)));
      }
    } else if (keyword == "filler") {
      static const std::vector<Def<enc::Filler>> none;
      CheckNames(none, keyword, given, r);
      constexpr const layout::Field& digits = FieldOf(layout::kFiller, "digits");
      enc::Filler rec;
      const auto items = Resolver::List(fields["digits"]);
      if (items.size() > rec.digits.size()) r.Fail("digits", "at most " + std::to_string(digits.repeat) + " digits");
      for (std::size_t i = 0; i < items.size(); ++i) {
        const int64_t d = r.Number("digits", items[i], digits.width);
        if (d > enc::kMaxDigit) r.Fail("digits", items[i] + " cannot be drawn (digits are 0 to 85)");
        rec.digits[i] = static_cast<int32_t>(d);
      }
      out.push_back(line_of(enc::TypeOf(rec), enc::Payload(radix_, rec)));
    }
  } catch (const std::invalid_argument& e) {
    r.Fail("", std::string("the record cannot be encoded: ") + e.what());
  }

  // A slot field names a creature by its id; the library finds it only if a
  // record of that creature came before.
  if (has_creature) {
    const int32_t self = static_cast<int32_t>(r.Text("name", fields["name"], layout::kIdDigits));
    sent_.insert(self);
    if (const auto it = fields.find("target"); it != fields.end() && !it->second.empty()) {
      const int32_t id = static_cast<int32_t>(r.Text("target", it->second, layout::kIdDigits));
      if (!sent_.count(id)) {
        warnings_.push_back(file_ + ":" + std::to_string(line) + ": field 'target': no record of \"" + it->second +
                            "\" has been sent yet, so the library reads no creature there");
      }
    }
  }

  if (carries) {
    if (has_creature) last_name_[keyword] = name;
    carried_[{keyword, name}] = fields;
  }
  if (has_creature && !out.empty()) {
    out.back().state = std::make_shared<const SentState>(CurrentState(line, texts));
  }
  return out;
}

}  // namespace pellam::play
