#pragma once
// Small text helpers shared by every subsystem. Texts are Windows-1252 bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pellam {

// Decimal text of a signed 32-bit number ("-12").
std::string IntToStr(int64_t value);

// Strict decimal conversion: optional sign, at least one digit, nothing else,
// and within int32. nullopt for anything else (the caller reports it).
std::optional<int32_t> StrToInt(std::string_view text);

// Concatenates texts and integers: Cat("Pos : ", x, " , ", y).
namespace detail {
inline void AppendPart(std::string& out, std::string_view part) { out.append(part); }
inline void AppendPart(std::string& out, const char* part) { out.append(part); }
inline void AppendPart(std::string& out, const std::string& part) { out.append(part); }
inline void AppendPart(std::string& out, char part) { out.push_back(part); }
// Whole numbers in decimal; a char is a character and a bool no number.
template <class Int>
concept Number = std::is_integral_v<Int> && !std::is_same_v<Int, char> && !std::is_same_v<Int, bool>;
template <Number Int>
void AppendPart(std::string& out, Int part) {
  out.append(std::to_string(part));
}
}  // namespace detail

template <class... Parts>
std::string Cat(const Parts&... parts) {
  std::string out;
  (detail::AppendPart(out, parts), ...);
  return out;
}

// The texts one after the other, `separator` between each two.
std::string Join(const std::vector<std::string>& texts, std::string_view separator);

// Lower-cases the ASCII letters A to Z only.
std::string LowerAscii(std::string_view text);
// Removes leading and trailing characters whose codes are 0 to 32.
std::string_view Trim(std::string_view text);

// Keeps a text on one line from byte `from` on: each NUL, CR and LF becomes
// '?', one byte for one, so that a game text can neither end a log line early
// nor cut the C string the host receives, and a length in front still holds.
void MaskLineBreaks(std::string& text, std::size_t from = 0);

// At most the first 80 bytes of a line quoted in a report, then "..." when
// there was more: one long damaged line must not make a huge message.
inline constexpr std::size_t kQuotedLineBytes = 80;
std::string QuoteLine(std::string_view line);

// For people reading a Windows-1252 text on a UTF-8 terminal.
std::string Cp1252ToUtf8(std::string_view text);

// Signed 32-bit arithmetic with defined wrap-around.
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Truncation of a real toward zero into int32: NaN gives 0, values beyond the
// range saturate. Never undefined behaviour.
int32_t TruncToInt32(double value);

}  // namespace pellam
