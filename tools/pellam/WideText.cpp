#include "pellam/WideText.h"

#ifdef _WIN32
#include <windows.h>

#include <climits>

namespace pellam::cli {

std::wstring WideFromCodePage(unsigned code_page, std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(code_page, 0, text.data(), length, wide.data(), size);
  return wide;
}

std::string NarrowFromWide(unsigned code_page, std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(code_page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(code_page, 0, wide.data(), length, narrow.data(), size, nullptr, nullptr);
  return narrow;
}

std::wstring WideFromUtf8(std::string_view utf8) { return WideFromCodePage(CP_UTF8, utf8); }

std::string Utf8FromWide(std::wstring_view wide) { return NarrowFromWide(CP_UTF8, wide); }

std::string Utf8FromAnsi(std::string_view ansi) { return Utf8FromWide(WideFromCodePage(CP_ACP, ansi)); }

}  // namespace pellam::cli
#endif
