#pragma once
// TIniManager: the library's own reader of INI-style files. Section and key
// names are compared lower-cased and trimmed; values keep their case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/Messenger.h"

namespace pellam {

struct TIniKey {
  explicit TIniKey(std::string_view line);
  std::string name;   // lower-cased, trimmed
  std::string value;  // trimmed, case kept
};

struct TIniSection {
  // Consumes lines from the front of `lines`, starting at `*next`.
  TIniSection(const std::vector<std::string>& lines, std::size_t* next);
  const TIniKey* FindKey(std::string_view name) const;

  std::string name;
  std::vector<TIniKey> keys;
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
  std::optional<int32_t> GetInt(std::string_view section, std::string_view key,
                                TMessenger& messenger) const;

  bool HasSection(std::string_view section) const;

  const std::vector<TIniSection>& sections() const { return sections_; }

 private:
  std::vector<TIniSection> sections_;
};

}  // namespace pellam
