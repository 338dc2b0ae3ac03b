#pragma once
// Whether a setting's text can name a file. A name is handed to the system as
// a C string, so a NUL inside it would silently name another file (the part
// before it); Windows also refuses control bytes and a few characters, and
// reads a ':' after the first name as the start of a hidden stream.
#include <cstddef>
#include <optional>
#include <string_view>

namespace pellam {

enum class NameRules { kPosix, kWindows };

#ifdef _WIN32
inline constexpr NameRules kNativeNameRules = NameRules::kWindows;
#else
inline constexpr NameRules kNativeNameRules = NameRules::kPosix;
#endif

// The first byte of a text that no file name may hold, and where it is.
struct NameFault {
  std::size_t position = 0;  // 0-based
  char byte = 0;
};

// The first fault of `name` under `rules`: a NUL on every system; on Windows
// also the bytes 1 to 31, any of < > " | ? *, and a ':' anywhere but as the
// second character after a drive letter. nullopt when the name is usable.
std::optional<NameFault> FindNameFault(std::string_view name, NameRules rules = kNativeNameRules);

}  // namespace pellam
