#pragma once
// The tools read and write UTF-8 for people; the library's texts are
// Windows-1252 bytes. Conversions both ways, for run-time texts (the `_w`
// literal of support/Cp1252.h converts the library's own at compile time).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pellam::cli {

// UTF-8 to Windows-1252; nullopt when the text is not valid UTF-8 or holds a
// character the code page lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8, for people and for JSON. Unlike pellam::Cp1252ToUtf8,
// which shows them as U+FFFD, the page's five undefined bytes keep their own
// code points, so that Utf8ToCp1252 gives back the very bytes.
std::string Cp1252ToUtf8Text(std::string_view text);

// Where a text stops being valid UTF-8 (the offset of the first bad byte), or
// nullopt when all of it is.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

}  // namespace pellam::cli
