#pragma once
// Texts of a session: the script is UTF-8, the library's texts are
// Windows-1252; byte escapes; the add-on save file's table of game texts, read
// as the library reads it, so that a script can name texts instead of indexes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GameStrings.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"

namespace pellam::play {

// The program's code-page and file helpers, which every part of a session uses.
using cli::Cp1252ToUtf8Text;
using cli::ReadFileBytes;
using cli::Utf8ToCp1252;

// How a script names bytes (pellam/Cp1252Text.h).
using cli::ExpandByteEscapes;
using cli::FindBadByteEscape;

// The table of game texts, numbered from 1, as the library fills it from the
// add-on's save file (by the library's own reader of that file).
class TextTable {
 public:
  static constexpr int32_t kSize = kGameTexts;

  static TextTable FromSaveFile(std::string_view bytes);

  // The first index whose text is `text` (Windows-1252), 0 when none.
  int32_t Find(std::string_view text) const;
  const std::string& At(int32_t index) const;
  void Set(int32_t index, std::string text);
  int32_t size() const { return static_cast<int32_t>(entries_.size()); }

 private:
  std::vector<std::string> entries_;  // entry i at position i - 1
};

// An add-on save file that the library reads back as exactly these entries.
std::string SaveFileFromEntries(const std::vector<std::string>& entries);

}  // namespace pellam::play
