#include "support/IniManager.h"

#include "support/Text.h"

namespace pellam {
namespace {

std::string Normalise(std::string_view name) { return LowerAscii(Trim(name)); }

bool HasBracket(const std::string& line) { return line.find('[') != std::string::npos; }

}  // namespace

TIniKey::TIniKey(std::string_view line) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) {
    value = std::string(Trim(line));
    return;
  }
  name = Normalise(line.substr(0, eq));
  value = std::string(Trim(line.substr(eq + 1)));
}

TIniSection::TIniSection(const std::vector<std::string>& lines, std::size_t* next) {
  std::size_t i = *next;
  while (i < lines.size() && !HasBracket(lines[i])) ++i;  // lines before a header are lost
  if (i == lines.size()) {
    *next = i;
    return;
  }
  const std::string& header = lines[i];
  const auto open = header.find('[');
  const auto close = header.find(']');
  if (close != std::string::npos && close > open) {
    name = Normalise(std::string_view(header).substr(open + 1, close - open - 1));
  }
  ++i;
  for (; i < lines.size() && !HasBracket(lines[i]); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line[0] != '\'') keys.emplace_back(line);
  }
  *next = i;
}

const TIniKey* TIniSection::FindKey(std::string_view key_name) const {
  const std::string wanted = Normalise(key_name);
  for (const auto& key : keys) {
    if (key.name == wanted) return &key;
  }
  return nullptr;
}

TIniManager::TIniManager(const std::vector<std::string>& lines) {
  std::size_t next = 0;
  while (next < lines.size()) sections_.emplace_back(lines, &next);
}

std::string TIniManager::GetString(std::string_view section, std::string_view key) const {
  const std::string wanted = Normalise(section);
  std::string result;
  // The last section of that name decides, even when it lacks the key.
  for (const auto& s : sections_) {
    if (s.name != wanted) continue;
    const TIniKey* found = s.FindKey(key);
    result = found ? found->value : "-";
  }
  return result;
}

bool TIniManager::HasSection(std::string_view section) const {
  const std::string wanted = Normalise(section);
  for (const auto& s : sections_) {
    if (s.name == wanted) return true;
  }
  return false;
}

std::optional<int32_t> TIniManager::GetInt(std::string_view section, std::string_view key,
                                           TMessenger& messenger) const {
  const std::string text = GetString(section, key);
  if (text == "-") {
    messenger.Msg(Cat("Ini_Manager_Unit:TIniManager:GetInt:Can't Find ", section, " ", key));
    return 0;
  }
  return StrToInt(text);
}

}  // namespace pellam
