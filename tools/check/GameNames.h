#pragma once
// The names of the classes and races the library tells apart, as the game
// spells them (masculine and feminine) and as English words: one table for
// --class and --race.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pellam {
struct ClassEntry;
}

namespace pellam::check {

enum class NameKind { kClass, kRace };

struct GameName {
  NameKind kind;
  std::string_view game;      // Windows-1252, as the game spells it
  std::string_view feminine;  // Windows-1252; empty when the game has one form
  std::string_view english;   // lower case
};

// Every class of the library's class table, then every race its rules and
// its key table test.
std::span<const GameName> GameNames();

// What a --class or --race names.
struct Named {
  const GameName* row = nullptr;  // nullptr: a name the table lacks
  std::string game;               // Windows-1252: the row's masculine form, else the text as given
};

// The row of `kind` whose game names (either form, UTF-8, A to Z in any
// case) or English word is `text`; else a row of no kind, holding the text
// as given. nullopt when the text has a character Windows-1252 lacks.
std::optional<Named> FindGameName(NameKind kind, std::string_view text);

// The known names of `kind` closest to `text`, for "did you mean": in UTF-8,
// empty when none is close.
std::string NearestGameName(NameKind kind, std::string_view text);

// The names of `kind`, for help texts: "Démoniste (warlock), Prêtre or
// Prêtresse (priest), ..." in UTF-8.
std::string GameNameList(NameKind kind);

// The class table's row for a class of the table; nullptr for any other.
const ClassEntry* RulesOfClass(const Named& named);

}  // namespace pellam::check
