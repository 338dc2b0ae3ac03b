#include "model/GameStrings.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "logs/Logs.h"
#include "logs/Settings.h"
#include "model/ModelView.h"
#include "model/World.h"
#include "platform/Platform.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr std::string_view kMarker = "chainesWOW";

// The text of an entry line: what lies between the first double quote and the
// next one. A closing quote that is the line's last character does not count,
// so such a line (or one with no closing quote) gives the empty text.
std::string EntryText(std::string_view line, std::size_t first_quote) {
  if (line.size() < 2) return {};
  const std::size_t search_end = line.size() - 1;  // the last character is never a closing quote
  for (std::size_t i = first_quote + 1; i < search_end; ++i) {
    if (line[i] == '"') return std::string(line.substr(first_quote + 1, i - first_quote - 1));
  }
  return {};
}

}  // namespace

ChainesFile ReadChainesFile(const std::vector<std::string>& lines) {
  ChainesFile file;
  // The marker is looked for from the second line on.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].find(kMarker) != std::string::npos) {
      file.marker = i;
      break;
    }
  }
  if (file.marker == 0) return file;
  // Entries run from the line after the marker up to, not including, the last line.
  for (std::size_t i = file.marker + 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t quote = line.find('"');
    if (quote == std::string::npos) {
      file.structure_errors.push_back(i);
      continue;
    }
    if (file.entries.size() == static_cast<std::size_t>(World::kChaines)) {
      ++file.entries_beyond_table;
      continue;
    }
    file.entries.push_back(EntryText(line, quote));
    file.entry_lines.push_back(i);
  }
  return file;
}

void LoadChainesDeCaracteres(ModelView v) {
  v.logs.Trace("LoadChainesDeCaracteres");
  const std::string& path = v.settings.AddonSaveFile;
  if (!v.settings.addon_save_file_usable) return;  // start-up reported the setting
  const auto lines = ReadLines(v.platform, path);
  if (!lines) {
    v.logs.Report(Cat("Impossible de lire le fichier de chaines ", path, " : ", lines.error()), true);
    return;
  }
  const ChainesFile file = ReadChainesFile(*lines);
  if (file.marker == 0) {
    v.logs.Report(Cat("Marqueur ", kMarker, " absent du fichier de chaines ", path), true);
    return;
  }
  for (const std::size_t line : file.structure_errors) {
    v.logs.LogMessage(Cat("Erreur de structure du fichier de chaines ligne ", static_cast<int64_t>(line)));
  }
  for (std::size_t i = 0; i < file.entries.size(); ++i) v.world.Chaines[i + 1] = file.entries[i];
}

}  // namespace pellam
