#pragma once
// Which member of each typed record holds which field of its layout. A record
// whose layout has no list is written by walking its layout, and its fields
// can be set by name; the bindings are checked against the layouts when
// compiling (same names in the same order, a cast block where the layout has
// one, a row of values as long as the layout's). The records with lists
// (bindings, auras, string chunks) are written by hand in Encoder.cpp.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "encoder/Encoder.h"
#include "intake/RecordLayouts.h"

namespace pellam::encoder::members {

// A field's name in its layout and the member that holds it.
template <class Pointer>
struct Member {
  std::string_view name;
  Pointer pointer;
};
// Lets a table entry be written without its pointer type. The types differ from entry to entry,
// which is why the tables are tuples and are walked with index packs or std::apply.
template <class Pointer>
Member(std::string_view, Pointer) -> Member<Pointer>;

// The primary template has no body, so using a record without a table, such as Bindings, fails to
// compile.
template <class Record>
struct Of;  // defined for the records whose layout has no list

// The members stand in the layouts' order, laid out by hand as a table;
// below, clang-format 14 would part a template lambda from its call.
// clang-format off
template <>
struct Of<CastBlock> {
  // A reference, not a copy: the Field addresses AddNamed hands out point into the layout table
  // itself, so they stay valid after the list is gone.
  static constexpr const auto& fields = layout::kCastBlock;
  static constexpr auto members = std::tuple{
      Member{"cast", &CastBlock::cast_spell},          Member{"castrank", &CastBlock::cast_rank},
      Member{"caststart", &CastBlock::cast_value1},    Member{"castend", &CastBlock::cast_value2},
      Member{"channel", &CastBlock::channel_spell},    Member{"channelrank", &CastBlock::channel_rank},
      Member{"channelstart", &CastBlock::channel_value1}, Member{"channelend", &CastBlock::channel_value2},
  };
};

template <>
struct Of<PlayerProfile> {
  using R = PlayerProfile;
  static constexpr const auto& fields = layout::kPlayerProfile;
  // The layout's names are not the members' names: "name" holds the id, and "power" here is
  // power_kind, while the other records keep their power under "mana".
  static constexpr auto members = std::tuple{
      Member{"name", &R::id},          Member{"class", &R::class_text},  Member{"race", &R::race_text},
      Member{"level", &R::level},      Member{"maxhp", &R::max_hp},      Member{"power", &R::power_kind},
      Member{"maxmana", &R::max_power}, Member{"a", &R::profile_a},      Member{"values", &R::profile_values},
      Member{"b", &R::profile_b},      Member{"c", &R::profile_c},       Member{"text", &R::profile_text},
      Member{"zone", &R::zone_text},   Member{"dead", &R::is_dead},
  };
};

template <>
struct Of<PlayerStatus> {
  using R = PlayerStatus;
  static constexpr const auto& fields = layout::kPlayerStatus;
  // "castblock" is one entry here and one in the layout, yet it writes all eight fields of the
  // block at that point.
  static constexpr auto members = std::tuple{
      Member{"name", &R::id},
      Member{"hp", &R::hp},
      Member{"mana", &R::power},
      Member{"combo", &R::combo_points},
      Member{"flaga", &R::flag_a},
      Member{"flagb", &R::flag_b},
      Member{"combat", &R::in_combat},
      Member{"castblock", &R::cast},
      Member{"x", &R::x},
      Member{"y", &R::y},
      Member{"target", &R::target_id},
      Member{"flagc", &R::flag_c},
      Member{"shooting", &R::shooting},
      Member{"outofrange", &R::out_of_range},
      Member{"turn", &R::turn_requested},
      Member{"tooclose", &R::too_close},
      Member{"corpsex", &R::corpse_x},
      Member{"corpsey", &R::corpse_y},
  };
};

template <>
struct Of<TargetStatus> {
  using R = TargetStatus;
  static constexpr const auto& fields = layout::kTargetStatus;
  static constexpr auto members = std::tuple{
      Member{"name", &R::id},        Member{"hp", &R::hp},          Member{"maxhp", &R::max_hp},
      Member{"mana", &R::power},     Member{"target", &R::target_id}, Member{"combat", &R::in_combat},
      Member{"castblock", &R::cast}, Member{"drop", &R::drop_target},
  };
};

template <>
struct Of<PetStatus> {
  using R = PetStatus;
  static constexpr const auto& fields = layout::kPetStatus;
  static constexpr auto members = std::tuple{
      Member{"name", &R::id},          Member{"hp", &R::hp},
      Member{"maxhp", &R::max_hp},     Member{"mana", &R::power},
      Member{"maxmana", &R::max_power}, Member{"target", &R::target_id},
      Member{"combat", &R::in_combat}, Member{"castblock", &R::cast},
      Member{"happiness", &R::happiness},
  };
};

template <>
struct Of<Inventory> {
  using R = Inventory;
  static constexpr const auto& fields = layout::kInventory;
  static constexpr auto members = std::tuple{
      Member{"shards", &R::soul_shards},       Member{"ranged", &R::ranged_equipped},
      Member{"healthstones", &R::healthstones}, Member{"gems", &R::mana_gems},
      Member{"lootx", &R::loot_x},             Member{"lootn", &R::loot_n},
  };
};

template <>
struct Of<PartyMember> {
  using R = PartyMember;
  static constexpr const auto& fields = layout::kPartyMember;
  static constexpr auto members = std::tuple{
      Member{"name", &R::id},          Member{"position", &R::position}, Member{"hp", &R::hp},
      Member{"maxhp", &R::max_hp},     Member{"mana", &R::power},        Member{"maxmana", &R::max_power},
      Member{"combat", &R::in_combat}, Member{"castblock", &R::cast},    Member{"x", &R::x},
      Member{"y", &R::y},
  };
};

template <>
struct Of<Filler> {
  static constexpr const auto& fields = layout::kFiller;
  // The single field is a row, so AppendFields writes every digit while AddNamed would list
  // nothing for it.
  static constexpr auto members = std::tuple{Member{"digits", &Filler::digits}};
};

// ---------------------------------------------------------------------------
// The checks.

template <class Record>
constexpr std::size_t kMemberCount = std::tuple_size_v<std::remove_cv_t<decltype(Of<Record>::members)>>;

// Worked out from the member pointer without building a record; reference and const are stripped
// so the result can be compared with CastBlock or matched by kRow.
template <class Record, std::size_t I>
using MemberType =
    std::remove_cvref_t<decltype(std::declval<Record&>().*(std::get<I>(Of<Record>::members).pointer))>;

// How many values a member holds in a row (a fixed array), 1 for one value.
template <class T>
constexpr int32_t kRow = 1;
template <std::size_t N>
constexpr int32_t kRow<std::array<int32_t, N>> = static_cast<int32_t>(N);

template <class Record, std::size_t I>
consteval bool MemberFits() {
  using T = MemberType<Record, I>;
  const layout::Field& field = Of<Record>::fields[I];
  const bool is_block = std::is_same_v<T, CastBlock>;
  return std::get<I>(Of<Record>::members).name == field.name && field.kind != layout::Kind::kList &&
         (field.kind == layout::Kind::kCastBlock) == is_block && field.repeat == kRow<T>;
}

// The counts must agree too, or a field added at the end of a layout would go unnoticed: a ninth
// cast field would no longer match the eight members of CastBlock.
template <class Record>
consteval bool Binds() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return sizeof...(I) == Of<Record>::fields.size() && (MemberFits<Record, I>() && ...);
  }(std::make_index_sequence<kMemberCount<Record>>{});
}

// ---------------------------------------------------------------------------
// Writing a record by its layout.

inline void AppendMember(std::vector<int32_t>& out, int32_t radix, const layout::Field& field, int64_t value) {
  AppendNumber(out, radix, value, field.width);
}
template <std::size_t N>
void AppendMember(std::vector<int32_t>& out, int32_t radix, const layout::Field& field,
                  const std::array<int32_t, N>& values) {
  // Each value takes the full field width, so a row of 12 in a field 2 digits wide appends 24
  // digits.
  for (const int32_t value : values) AppendNumber(out, radix, value, field.width);
}
// Must be declared before AppendFields, which calls it and is called by it. Argument-dependent
// lookup would not find it later, because CastBlock belongs to the enclosing namespace, not to
// this one.
void AppendMember(std::vector<int32_t>& out, int32_t radix, const layout::Field& field, const CastBlock& block);

// Every field of the record in its layout's order and width.
template <class Record>
void AppendFields(std::vector<int32_t>& out, int32_t radix, const Record& record) {
  static_assert(Binds<Record>(), "the record's members do not follow its layout");
  std::apply(
      [&](const auto&... member) {
        // The comma fold runs left to right, so i stays in step with the members and the digits
        // come out in layout order.
        std::size_t i = 0;
        (AppendMember(out, radix, Of<Record>::fields[i++], record.*(member.pointer)), ...);
      },
      Of<Record>::members);
}

// The block's own layout entry is ignored; the widths come from kCastBlock. This call also has
// Binds check the CastBlock table.
inline void AppendMember(std::vector<int32_t>& out, int32_t radix, const layout::Field&, const CastBlock& block) {
  AppendFields(out, radix, block);
}

// ---------------------------------------------------------------------------
// Setting a record's fields by name.

template <class Record, std::size_t I>
void Set(Record& record, int64_t value) {
  auto& member = record.*(std::get<I>(Of<Record>::members).pointer);
  member = static_cast<std::remove_cvref_t<decltype(member)>>(value);
}

template <class Record, std::size_t I, std::size_t J>
void SetInCastBlock(Record& record, int64_t value) {
  Set<CastBlock, J>(record.*(std::get<I>(Of<Record>::members).pointer), value);
}

template <class Record, std::size_t I>
void AddNamed(std::vector<NamedField<Record>>& out) {
  using T = MemberType<Record, I>;
  // The block is replaced by its own fields, so a caller names "castrank" directly and never
  // "castblock".
  if constexpr (std::is_same_v<T, CastBlock>) {
    [&]<std::size_t... J>(std::index_sequence<J...>) {
      (out.push_back({&Of<CastBlock>::fields[J], &SetInCastBlock<Record, I, J>}), ...);
    }(std::make_index_sequence<kMemberCount<CastBlock>>{});
  } else if constexpr (kRow<T> == 1) {
    out.push_back({&Of<Record>::fields[I], &Set<Record, I>});
  }
  // A row of values is no single field: its owner fills it.
}

template <class Record>
std::vector<NamedField<Record>> MakeNamedFields() {
  static_assert(Binds<Record>(), "the record's members do not follow its layout");
  std::vector<NamedField<Record>> out;
  // Entries are added in table order. TargetStatus has 8 members, one of them the block, which
  // gives 7 + 8 = 15 named fields; PlayerProfile has 14 and loses its row, leaving 13.
  [&]<std::size_t... I>(std::index_sequence<I...>) { (AddNamed<Record, I>(out), ...); }(
      std::make_index_sequence<kMemberCount<Record>>{});
  return out;
}

// clang-format on
}  // namespace pellam::encoder::members
