/*
 * Converts, trims, masks and re-encodes byte strings with plain byte comparisons, so the case and
 * blank rules do not depend on the locale. The functions keep no state. MaskLineBreaks edits its
 * argument in place, and Trim returns a view into the caller's bytes, which must outlive that
 * view.
 */
#include "support/Text.h"

#include <cmath>
#include <limits>

#include "support/Cp1252.h"

namespace pellam {

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::optional<int32_t> StrToInt(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stopping here keeps the int64 from overflowing on long digit strings. One above the int32
    // maximum passes, because "-2147483648" reaches 2147483648 before its sign is applied; the
    // range test below then refuses the same digits without a minus.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::string Join(const std::vector<std::string>& texts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out.append(separator);
    out += texts[i];
  }
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view Trim(std::string_view text) {
  // The cast matters where char is signed: 0xE9 would otherwise be negative, compare below 32 and
  // be trimmed.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

void MaskLineBreaks(std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0' || c == '\r' || c == '\n') text[i] = '?';
  }
}

std::string QuoteLine(std::string_view line) {
  if (line.size() <= kQuotedLineBytes) return std::string(line);
  return Cat(line.substr(0, kQuotedLineBytes), "...");
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    char32_t cp = b;
    if (b >= 0x80 && b < 0xA0) {
      cp = cp1252::kHigh[b - 0x80];
      if (cp == 0) cp = 0xFFFD;  // undefined in the page
    }
    // Code points from 0x80 to 0x7FF take two bytes: 0xE9 gives 0xC0|0x03 = 0xC3 and 0x80|0x29 =
    // 0xA9. The replacement 0xFFFD takes three, EF BF BD.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

int32_t TruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  // The limits are tested before the cast, since converting an out-of-range double to int32_t is
  // undefined.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace pellam
