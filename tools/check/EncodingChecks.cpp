// How the library's own files are saved: it reads them as Windows-1252.
#include "check/Checks.h"
#include "pellam/Cp1252Text.h"

namespace pellam::check {

bool CheckSavedAsUtf8(const std::string& file, const std::vector<std::string>& lines, Severity severity,
                      const std::string& written_by, const std::string& consequence, Findings& out) {
  const std::optional<int> line = cli::LooksLikeUtf8(lines);
  if (!line) return false;
  out.push_back(Finding{severity, file, *line, "utf8-file",
                        "this file looks like UTF-8, " + written_by + " Windows-1252: " + consequence,
                        "save it as Windows-1252 (in Notepad: Save as, Encoding ANSI)"});
  return true;
}

}  // namespace pellam::check
