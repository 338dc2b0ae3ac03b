#include "findings/Finding.h"

#include <algorithm>
#include <ostream>
#include <tuple>

#include "pellam/Json.h"
#include "pellam/ShownText.h"

namespace pellam::findings {

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kError: return "error";
    case Severity::kWarning: return "warning";
    case Severity::kInfo: return "info";
  }
  return "info";
}

std::string FormatText(const Finding& f) {
  std::string text;
  if (!f.file.empty()) {
    text += f.file;
    if (f.line > 0) text += ":" + std::to_string(f.line);
    text += ": ";
  }
  text += SeverityName(f.severity);
  text += ": ";
  text += f.message;
  if (!f.fix.empty()) text += " (" + f.fix + ")";
  // A file's line or name may hold any byte: shown so that one finding stays one line.
  return cli::ShownText(text);
}

nlohmann::ordered_json ToJson(const std::vector<Finding>& findings) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Finding& f : findings) {
    nlohmann::ordered_json item = {{"severity", SeverityName(f.severity)}, {"file", f.file}};
    // The key is left out rather than written as 0, while an empty file or fix stays as an empty
    // string.
    if (f.line > 0) item["line"] = f.line;
    item["code"] = f.code;
    item["message"] = f.message;
    item["fix"] = f.fix;
    list.push_back(std::move(item));
  }
  return {{"findings", std::move(list)},
          {"errors", CountOf(findings, Severity::kError)},
          {"warnings", CountOf(findings, Severity::kWarning)},
          {"infos", CountOf(findings, Severity::kInfo)}};
}

void Print(std::ostream& out, const std::vector<Finding>& findings, bool json) {
  if (json) {
    // Texts that are not valid UTF-8 are shown, not refused.
    out << cli::DumpLine(ToJson(findings)) << "\n";
    return;
  }
  for (const Finding& f : findings) out << FormatText(f) << "\n";
}

std::size_t CountOf(const std::vector<Finding>& findings, Severity severity) {
  return static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

bool HasErrors(const std::vector<Finding>& findings) { return CountOf(findings, Severity::kError) > 0; }

void SortForReading(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.severity, a.line) < std::tie(b.severity, b.line);
  });
}

}  // namespace pellam::findings
