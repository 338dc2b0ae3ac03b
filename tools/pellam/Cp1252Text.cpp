#include "pellam/Cp1252Text.h"

#include <algorithm>

#include "support/Cp1252.h"

namespace pellam::cli {
namespace {

// The page's characters at 0x80..0x9F (0: undefined), shared with the `_w`
// literal, which converts at compile time and fails the build; these convert
// at run time, and the caller reports what cannot be converted.
using cp1252::kHigh;

std::optional<unsigned char> ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  // The page's five undefined bytes travel as their own code points.
  if (cp >= 0x80 && cp <= 0x9F && kHigh[cp - 0x80] == 0) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// One UTF-8 character at `i`: its code point and length; nullopt when the
// bytes there are no character.
std::optional<std::pair<char32_t, std::size_t>> DecodeAt(std::string_view utf8, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(utf8[i]);
  char32_t cp = 0;
  std::size_t extra = 0;
  if (b0 < 0x80) {
    return std::pair<char32_t, std::size_t>{b0, 1};
  } else if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1Fu;
    extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0Fu;
    extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    cp = b0 & 0x07u;
    extra = 3;
  } else {
    return std::nullopt;
  }
  if (i + extra >= utf8.size()) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(utf8[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  return std::pair<char32_t, std::size_t>{cp, extra + 1};
}

}  // namespace

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto decoded = DecodeAt(utf8, i);
    if (!decoded) return std::nullopt;
    const auto byte = ByteOf(decoded->first);
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
    i += decoded->second;
  }
  return out;
}

std::string Cp1252ToUtf8Text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) {
      AppendUtf8(out, kHigh[b - 0x80]);
    } else {
      AppendUtf8(out, b);  // the page's undefined bytes keep their own code points
    }
  }
  return out;
}

std::size_t StrictUtf8At(std::string_view s, std::size_t i, char32_t* cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  char32_t value = 0, least = 0;
  if (b0 < 0x80) {
    *cp = b0;
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, value = b0 & 0x1Fu, least = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, value = b0 & 0x0Fu, least = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, value = b0 & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (s.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b & 0x3Fu);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *cp = value;
  return length;
}

std::string AsUtf8Text(std::string_view text) {
  char32_t cp = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = StrictUtf8At(text, i, &cp);
    if (length == 0) return Cp1252ToUtf8Text(text);
    i += length;
  }
  return std::string(text);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto decoded = DecodeAt(text, i);
    if (!decoded) return i;
    i += decoded->second;
  }
  return std::nullopt;
}

std::optional<NotUtf8> FirstNotUtf8(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto bad = FirstInvalidUtf8(lines[i])) return NotUtf8{static_cast<int>(i) + 1, *bad + 1};
  }
  return std::nullopt;
}

std::string NotUtf8Message(const NotUtf8& where) {
  return "this file is not UTF-8 (save it as UTF-8): byte " + std::to_string(where.byte) +
         " of this line is no UTF-8 character";
}

std::optional<int> LooksLikeUtf8(const std::vector<std::string>& lines) {
  std::optional<int> first;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (FirstInvalidUtf8(lines[i])) return std::nullopt;
    const bool wide = std::any_of(lines[i].begin(), lines[i].end(), [](char c) { return (c & 0x80) != 0; });
    if (wide && !first) first = static_cast<int>(i) + 1;
  }
  return first;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ByteEscapeAt(std::string_view text, std::size_t i) {
  return text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
         HexDigit(text[i + 3]) >= 0;
}

}  // namespace

std::string FindBadByteEscape(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\\' && text[i + 1] == 'x' && !ByteEscapeAt(text, i)) {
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
      out += Cp1252ToUtf8Text(std::string_view(&byte, 1));
      i += 3;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace pellam::cli
