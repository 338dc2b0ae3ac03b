#pragma once
// What a checker found in a user's files: one format for every checker, as a
// text line for people (`file:line: severity: message (fix)`) and as JSON for
// programs.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pellam::findings {

enum class Severity {
  kError,    // the bot will misbehave
  kWarning,  // probably a mistake
  kInfo,     // worth knowing
};

std::string_view SeverityName(Severity severity);

struct Finding {
  Severity severity = Severity::kInfo;
  std::string file;  // as the user named it; empty when the finding is about no file
  int32_t line = 0;  // 1-based; 0 when there is none
  std::string code;  // stable, for programs and documentation: "dead-end"
  std::string message;
  std::string fix;  // what to do about it; may be empty
};

// `file:line: severity: message (fix)`; the line, the file and the fix are
// left out when there are none. Texts are UTF-8; control bytes and bytes
// that are not UTF-8 are shown as escapes (cli::ShownText).
std::string FormatText(const Finding& finding);

// {"findings": [{severity, file, line?, code, message, fix}, ...],
//  "errors": n, "warnings": n, "infos": n}
nlohmann::ordered_json ToJson(const std::vector<Finding>& findings);

// One line each, or the JSON object (one line), to `out`.
void Print(std::ostream& out, const std::vector<Finding>& findings, bool json);

std::size_t CountOf(const std::vector<Finding>& findings, Severity severity);
bool HasErrors(const std::vector<Finding>& findings);

// Errors first, then warnings, then infos; within a severity by line,
// keeping the order of findings on one line. For the findings of one file.
void SortForReading(std::vector<Finding>& findings);

}  // namespace pellam::findings
