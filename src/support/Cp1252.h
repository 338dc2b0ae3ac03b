#pragma once
// Every text the library compares, stores, writes or puts in an order is
// Windows-1252. Sources stay readable UTF-8; the `_w` literal converts a UTF-8
// literal to Windows-1252 bytes at compile time, so no UTF-8 pair can reach an
// order or a file. A character outside Windows-1252 fails the build.
//
//   std::string_view name = "Prêtre"_w;   // bytes 50 72 EA 74 72 65
//
// Game texts (save file, string chunks) never pass through here: they are kept
// exactly as they arrive.
#include <array>
#include <cstddef>
#include <string_view>

namespace pellam::cp1252 {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

// The characters the page puts at the bytes 0x80..0x9F, by byte - 0x80; 0 for
// the five bytes the page leaves undefined. Every other byte is its own code
// point (U+0080..U+009F are not characters of the page).
inline constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr unsigned char FromCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
  }
  throw "character outside Windows-1252";  // not a constant expression: build error
}

template <std::size_t N>
struct Converted {
  std::array<char, N> bytes{};
  std::size_t size = 0;
};

template <Utf8Literal S>
constexpr auto Convert() {
  constexpr std::size_t kLength = sizeof(S.bytes) - 1;  // without the NUL
  Converted<kLength + 1> out{};
  std::size_t i = 0;
  while (i < kLength) {
    const auto b0 = static_cast<unsigned char>(S.bytes[i]);
    char32_t cp = 0;
    std::size_t extra = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      cp = b0 & 0x1F;
      extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
      cp = b0 & 0x0F;
      extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
      cp = b0 & 0x07;
      extra = 3;
    } else {
      throw "invalid UTF-8 in literal";
    }
    if (i + extra >= kLength + 1) throw "truncated UTF-8 in literal";
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(S.bytes[i + k]);
      if ((b & 0xC0) != 0x80) throw "invalid UTF-8 in literal";
      cp = (cp << 6) | (b & 0x3F);
    }
    out.bytes[out.size++] = static_cast<char>(FromCodePoint(cp));
    i += extra + 1;
  }
  out.bytes[out.size] = '\0';
  return out;
}

template <Utf8Literal S>
inline constexpr auto kConverted = Convert<S>();

}  // namespace pellam::cp1252

namespace pellam {

// "Fragment d'âme"_w is the Windows-1252 text, NUL-terminated in static storage.
template <cp1252::Utf8Literal S>
constexpr std::string_view operator""_w() {
  return std::string_view(cp1252::kConverted<S>.bytes.data(), cp1252::kConverted<S>.size);
}

}  // namespace pellam
