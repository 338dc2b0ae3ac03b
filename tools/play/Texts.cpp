/*
 * Turns script text and game texts into each other's form and keeps the table of entries numbered
 * from 1. Expansion and the search for slips share one test, ByteEscapeAt, so an escape that the
 * first leaves as written is one that the second reports.
 */
#include "play/Texts.h"

#include <algorithm>

#include "model/GameStrings.h"
#include "platform/Platform.h"

namespace pellam::play {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Needs i inside the text; an escape cut off by the end of the text does not count.
bool ByteEscapeAt(std::string_view text, std::size_t i) {
  return text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
         HexDigit(text[i + 3]) >= 0;
}

}  // namespace

std::string FindBadByteEscape(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\\' && text[i + 1] == 'x' && !ByteEscapeAt(text, i)) {
      // Up to four characters, fewer at the end of the text: a final "\x4" comes back as those
      // three.
      return std::string(text.substr(i, std::min<std::size_t>(4, text.size() - i)));
    }
  }
  return "";
}

std::string ExpandByteEscapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ByteEscapeAt(text, i)) {
      const char byte = static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      // Each byte is converted alone, so \xC2\xA0 gives two characters, not the single one those
      // bytes would form in UTF-8.
      out += Cp1252ToUtf8Text(std::string_view(&byte, 1));
      i += 3;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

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
