/*
 * Splits the lines of an INI-style file into sections in one forward pass and answers lookups by
 * name. The section constructors share one cursor: a section starts at a line holding '[' and
 * takes the lines up to the next such line. When a section name occurs twice, the later section
 * hides the earlier one, but among equal keys within a section the first wins.
 */
#include "support/IniManager.h"

#include "support/Text.h"

namespace pellam {
namespace {

std::string Normalise(std::string_view name) { return LowerAscii(Trim(name)); }

// A '[' anywhere counts, so a line like "a=b[1]" starts a new section instead of adding a key.
bool HasBracket(const std::string& line) { return line.find('[') != std::string::npos; }

}  // namespace

TIniKey::TIniKey(std::string_view text, std::size_t line_number) : line(line_number) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) {
    value = std::string(Trim(text));
    return;
  }
  name = Normalise(text.substr(0, eq));
  value = std::string(Trim(text.substr(eq + 1)));
}

TIniSection::TIniSection(const std::vector<std::string>& lines, std::size_t* next) {
  std::size_t i = *next;
  while (i < lines.size() && !HasBracket(lines[i])) ++i;  // lines before a header are lost
  if (i == lines.size()) {
    *next = i;
    return;
  }
  const std::string& header = lines[i];
  line = i + 1;
  const auto open = header.find('[');
  const auto close = header.find(']');
  // A header without a ']' after its '[' keeps an empty name, yet its keys are still collected.
  if (close != std::string::npos && close > open) {
    name = Normalise(std::string_view(header).substr(open + 1, close - open - 1));
  }
  ++i;
  for (; i < lines.size() && !HasBracket(lines[i]); ++i) {
    const std::string& text = lines[i];
    if (!text.empty() && text[0] != '\'') keys.emplace_back(text, i + 1);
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

const TIniSection* TIniManager::LastSection(std::string_view section) const {
  const std::string wanted = Normalise(section);
  const TIniSection* last = nullptr;
  for (const auto& s : sections_) {
    if (s.name == wanted) last = &s;
  }
  return last;
}

const TIniKey* TIniManager::FindKey(std::string_view section, std::string_view key) const {
  const TIniSection* s = LastSection(section);
  return s ? s->FindKey(key) : nullptr;
}

std::string TIniManager::GetString(std::string_view section, std::string_view key) const {
  // The last section of that name decides, even when it lacks the key.
  const TIniSection* s = LastSection(section);
  if (s == nullptr) return {};
  const TIniKey* found = s->FindKey(key);
  return found ? found->value : "-";
}

bool TIniManager::HasSection(std::string_view section) const { return LastSection(section) != nullptr; }

std::optional<int32_t> TIniManager::GetInt(std::string_view section, std::string_view key,
                                           TMessenger& messenger) const {
  const std::string text = GetString(section, key);
  if (text == "-") {
    messenger.Msg(Cat("Ini_Manager_Unit:TIniManager:GetInt:Can't Find ", section, " ", key));
    return 0;
  }
  // A missing section arrives here as the empty text, so it gives nullopt without a message,
  // unlike a missing key.
  return StrToInt(text);
}

}  // namespace pellam
