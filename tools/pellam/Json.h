#pragma once
// JSON for the tools' machine-readable output: objects keep their keys in the
// order written, so that "event" comes first and lines read alike.
#include <nlohmann/json.hpp>
#include <string>

namespace pellam::cli {

using Json = nlohmann::ordered_json;

// One object on one line, without blanks. Texts must be UTF-8 already; a
// stray invalid byte becomes U+FFFD rather than ending the run.
inline std::string DumpLine(const Json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace pellam::cli
