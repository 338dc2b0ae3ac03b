#pragma once
// Windows: the tools' UTF-8 text and the system's UTF-16, both ways, and the
// bytes of the machine's code page (what the ANSI calls take) as UTF-8.
// Text that is not valid UTF-8 (or UTF-16) converts with U+FFFD in place of
// what cannot be read: a name holding it then names no file rather than
// another one.
#ifdef _WIN32
#include <string>
#include <string_view>

namespace pellam::cli {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
// Bytes as the machine's ANSI code page reads them (a French Windows: 1252).
std::string Utf8FromAnsi(std::string_view ansi);

// The same between UTF-16 and any code page (CP_UTF8, CP_ACP, 1252).
std::wstring WideFromCodePage(unsigned code_page, std::string_view text);
std::string NarrowFromWide(unsigned code_page, std::wstring_view wide);

}  // namespace pellam::cli
#endif
