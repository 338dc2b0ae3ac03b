#include "play/Texts.h"

#include <algorithm>

#include "model/GameStrings.h"
#include "platform/Platform.h"

namespace pellam::play {
TextTable TextTable::FromSaveFile(std::string_view bytes) {
  TextTable table;
  table.entries_ = ReadChainesFile(SplitLines(std::string(bytes))).entries;
  return table;
}

// Among duplicates the lowest index wins, and an empty text matches the first blank entry.
int32_t TextTable::Find(std::string_view text) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i] == text) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

const std::string& TextTable::At(int32_t index) const {
  static const std::string kEmpty;
  if (index < 1 || index > size()) return kEmpty;
  return entries_[static_cast<std::size_t>(index - 1)];
}

void TextTable::Set(int32_t index, std::string text) {
  if (index < 1 || index > kSize) return;
  // Skipped indexes become blank entries: setting 5 in a table of 2 leaves 3 and 4 empty.
  if (index > size()) entries_.resize(static_cast<std::size_t>(index));
  entries_[static_cast<std::size_t>(index - 1)] = std::move(text);
}

std::string SaveFileFromEntries(const std::vector<std::string>& entries) {
  // The first line is never examined; the marker follows; the last line closes
  // the table and is no entry. Each entry ends with a comma so that its closing
  // quote is not the line's last character.
  std::string out = "PellamSave = {\r\n  [\"chainesWOW\"] = {\r\n";
  for (const std::string& entry : entries) out += "    \"" + entry + "\",\r\n";
  out += "} }\r\n";
  return out;
}

}  // namespace pellam::play
