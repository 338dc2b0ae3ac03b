#pragma once
// Text helpers of the test host: the script is UTF-8, the library's texts are
// Windows-1252; the add-on save file's table of game texts, read as the
// library reads it, so that a script can name texts instead of indexes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellam::play {

// UTF-8 to Windows-1252; nullopt when the text is not valid UTF-8 or holds a
// character the code page lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8, for people and for JSON. Unlike pellam::Cp1252ToUtf8,
// which shows them as U+FFFD, the page's five undefined bytes keep their own
// code points, so that Utf8ToCp1252 gives back the very bytes.
std::string Cp1252ToUtf8Text(std::string_view text);

// Replaces each \xHH (two hex digits) by the Windows-1252 character of the
// byte HH, written in UTF-8: how a script names bytes such as the C2 A0 pair
// that some game texts hold.
std::string ExpandByteEscapes(std::string_view text);

// A JSON string literal (quotes included) of a UTF-8 text.
std::string JsonString(std::string_view utf8);

// Splits at CR, LF or CR LF; a break at the very end starts no empty line.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The bytes of a file, read as they are; nullopt when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// The table of game texts, numbered from 1, as the library fills it from the
// add-on's save file: entries follow the first line (from the second line of
// the file on) that holds "chainesWOW"; each entry line gives the text between
// its first two double quotes, the file's last line is no entry, and lines
// without a quote take no number.
class TextTable {
 public:
  static constexpr int32_t kSize = 5000;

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
