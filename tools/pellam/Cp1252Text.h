#pragma once
// The tools read and write UTF-8 for people; the library's texts are
// Windows-1252 bytes. Conversions both ways, for run-time texts (the `_w`
// literal of support/Cp1252.h converts the library's own at compile time).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellam::cli {

// UTF-8 to Windows-1252; nullopt when the text is not valid UTF-8 or holds a
// character the code page lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8, for people and for JSON. Unlike pellam::Cp1252ToUtf8,
// which shows them as U+FFFD, the page's five undefined bytes keep their own
// code points, so that Utf8ToCp1252 gives back the very bytes.
std::string Cp1252ToUtf8Text(std::string_view text);

// The text without the byte order mark (EF BB BF) that editors may put at the
// start of a UTF-8 file: it is no text of the file.
std::string_view WithoutByteOrderMark(std::string_view text);
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where a text stops being valid UTF-8 (the offset of the first bad byte), or
// nullopt when all of it is.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// Where the lines of a file stop being UTF-8: the line and the byte in it
// (both from 1). A file the user writes (a session, a scenario) must be
// UTF-8, and one saved in Windows-1252 or Latin-1 is told so, once.
struct NotUtf8 {
  int line = 0;
  std::size_t byte = 0;
};
std::optional<NotUtf8> FirstNotUtf8(const std::vector<std::string>& lines);
// "this file is not UTF-8 (save it as UTF-8): byte 7 of this line is no UTF-8 character"
std::string NotUtf8Message(const NotUtf8& where);

// Whether the lines of a file that the library reads as Windows-1252 (its
// own files) look like UTF-8 instead: they hold characters of more than one
// byte and are valid UTF-8 throughout, as a file re-saved by an editor set to
// UTF-8 is. Its accented texts then never match the game's. The first line
// (from 1) holding such a character, or nullopt.
std::optional<int> LooksLikeUtf8(const std::vector<std::string>& lines);
// The length of the UTF-8 character at `i` and its code point, read strictly
// (the shortest form, no surrogate, at most U+10FFFF), as documents and
// terminals need it; 0 when the bytes there are no such character.
std::size_t StrictUtf8At(std::string_view text, std::size_t i, char32_t* cp);

// A text for a document that must be UTF-8 (SVG, HTML): as it is when it is
// strict UTF-8, else the whole of it read as Windows-1252, the bot's code
// page, which a file name from Windows often is ("\xE9t\xE9.txt" is "été.txt").
std::string AsUtf8Text(std::string_view text);

// Replaces each \xHH (two hex digits) by the Windows-1252 character of the
// byte HH, written in UTF-8: how a session or a scenario names bytes such as
// the C2 A0 pair that some game texts hold.
// Anything else stays as written; FindBadByteEscape finds such a slip.
std::string ExpandByteEscapes(std::string_view text);
// The first "\x" not followed by two hex digits, as written; empty when none.
std::string FindBadByteEscape(std::string_view text);

}  // namespace pellam::cli
