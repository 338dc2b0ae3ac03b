// The add-on's save file as the table of game texts loads it.
#include <algorithm>

#include "check/Checks.h"
#include "model/GameStrings.h"

namespace pellam::check {
namespace {

// A line of closing braces and commas (and blanks), such as real save files
// have before their last line: reported by the library, harmless.
bool OnlyClosesBraces(std::string_view line) {
  // At least one brace is required: "}," passes, while an empty line or one of commas alone does
  // not.
  bool brace = false;
  for (const char c : line) {
    if (c == '}') {
      brace = true;
    } else if (c != ',' && c != ' ' && c != '\t') {
      return false;
    }
  }
  return brace;
}

}  // namespace

void CheckSaveFile(Setup& setup, const std::vector<ComparedText>& compared, Findings& out) {
  const Settings& s = setup.read().settings;
  // An unusable or missing setting is reported with Params.ini; the library
  // then loads no table.
  if (!s.addon_save_file_usable || setup.ini().FindKey(kSaveFileKey.section, kSaveFileKey.key) == nullptr) return;
  const std::string& file = setup.save_file();
  const auto lines = ReadNamedFile(setup, file, kSaveFileKey,
                                   "no table of game texts is loaded; names arrive only as the add-on sends them", out);
  if (!lines) return;
  auto add = [&](Severity severity, std::size_t line, const char* code, std::string message, std::string fix) {
    out.push_back(Finding{severity, file, static_cast<int32_t>(line), code, std::move(message), std::move(fix)});
  };
  const bool utf8 = CheckSavedAsUtf8(file, *lines, Severity::kError, "the add-on writes",
                                     "the library reads each accented letter as two others, so no accented text "
                                     "matches the game's",
                                     out);

  const ChainesFile read = ReadChainesFile(*lines);
  if (read.marker == 0) {
    const bool on_first = !lines->empty() && lines->front().find("chainesWOW") != std::string::npos;
    add(Severity::kError, on_first ? 1 : 0, "marker-missing",
        on_first ? "the only line holding chainesWOW is the first, which the library never examines: no game text "
                   "is loaded"
                 : "no line holds chainesWOW: no game text is loaded",
        "name the add-on's own save file in AddonSaveFile; its table must be the file's last part");
    return;
  }
  for (const std::size_t position : read.structure_errors) {
    const std::string reported =
        "the library reports \"Erreur de structure du fichier de chaines ligne " + std::to_string(position) + "\"";
    if (OnlyClosesBraces((*lines)[position])) {
      add(Severity::kInfo, position + 1, "closing-line",
          "a line of closing braces at the table's end: " + reported + " (in the tooltip), which is harmless", "");
    } else {
      add(Severity::kWarning, position + 1, "structure-line",
          "the line holds no quoted text: " + reported + " and the line takes no entry number",
          "remove the line, or quote its text");
    }
  }
  if (read.entries_beyond_table > 0) {
    add(Severity::kWarning, 0, "beyond-table",
        std::to_string(read.entries_beyond_table) + " texts after the 5000th are not stored", "");
  }
  const auto has = [&](const std::string& text) {
    return !text.empty() && std::find(read.entries.begin(), read.entries.end(), text) != read.entries.end();
  };
  for (const ComparedText& c : compared) {
    if (has(c.text) || has(c.alternative)) continue;
    const std::string either = c.alternative.empty() ? "" : " (nor \"" + Utf8(c.alternative) + "\")";
    add(Severity::kWarning, 0, "text-missing",
        "the table lacks \"" + Utf8(c.text) + "\"" + either + ", " + c.why + "; it may still arrive during play",
        utf8 ? "save the file as Windows-1252, or let the add-on write it anew"
             : "run the add-on once in the game so that it writes its table");
  }
}

}  // namespace pellam::check
