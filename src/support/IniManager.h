#pragma once
// TIniManager: the library's own reader of INI-style files. Section and key
// names are compared lower-cased and trimmed; values keep their case.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/Messenger.h"

namespace pellam {

struct TIniKey {
  // `line_number`: where the line stands in its file, from 1 (0: not from a file).
  explicit TIniKey(std::string_view text, std::size_t line_number = 0);
  std::string name;   // lower-cased, trimmed
  std::string value;  // trimmed, case kept
  std::size_t line = 0;
};

struct TIniSection {
  // Consumes lines from the front of `lines`, starting at `*next`.
  TIniSection(const std::vector<std::string>& lines, std::size_t* next);
  const TIniKey* FindKey(std::string_view name) const;

  std::string name;
  std::vector<TIniKey> keys;
  std::size_t line = 0;  // the header's line in the file, from 1; 0 for lines without a header
};

class TIniManager {
 public:
  TIniManager() = default;
  // Builds the sections from the file's lines.
  explicit TIniManager(const std::vector<std::string>& lines);

  // The key's value; "-" when the last section of that name lacks the key;
  // "" when no section has that name.
  std::string GetString(std::string_view section, std::string_view key) const;

  // The value as a decimal integer. A missing key ("-") tells the messenger and
  // gives 0; any other text that is not a decimal integer gives nullopt, the
  // conversion failure that the caller reports.
  std::optional<int32_t> GetInt(std::string_view section, std::string_view key, TMessenger& messenger) const;

  bool HasSection(std::string_view section) const;

  // The section GetString reads (the last of that name), nullptr when none;
  // and the key it reads there, nullptr when that section lacks it.
  const TIniSection* LastSection(std::string_view section) const;
  const TIniKey* FindKey(std::string_view section, std::string_view key) const;

  const std::vector<TIniSection>& sections() const { return sections_; }

 private:
  std::vector<TIniSection> sections_;
};

}  // namespace pellam
