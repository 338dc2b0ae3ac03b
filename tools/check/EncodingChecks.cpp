// How the library's own files are saved: it reads them as Windows-1252.
#include "check/Checks.h"
#include "check/Setup.h"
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

bool CheckParamsIsText(const Setup& setup, Findings& out) {
  if (!cli::LooksLikeUtf16(setup.params_lines())) return true;
  out.push_back(Finding{Severity::kError, setup.params_file(), 0, "utf16-file",
                        "this file looks like UTF-16 (Notepad's \"Unicode\"): the library reads Windows-1252 and "
                        "finds none of its settings in it, so the files they name are not checked",
                        "save it as Windows-1252 (in Notepad: Save as, Encoding ANSI)"});
  return false;
}

}  // namespace pellam::check
