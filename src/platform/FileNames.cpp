#include "platform/FileNames.h"

namespace pellam {

std::optional<NameFault> FindNameFault(std::string_view name, NameRules rules) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const auto code = static_cast<unsigned char>(c);
    bool fault = code == 0;
    if (rules == NameRules::kWindows && !fault) {
      const bool drive_colon =
          c == ':' && i == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
      fault = code < 32 || (c == ':' && !drive_colon) || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' ||
              c == '*';
    }
    if (fault) return NameFault{i, c};
  }
  return std::nullopt;
}

}  // namespace pellam
