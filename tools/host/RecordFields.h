#pragma once
// Records written as named fields: the script's record keywords, their fields
// and how each field becomes a field of the add-on's typed records. Values
// carry over from one record of a kind to the next for the same creature, so a
// script only writes what changed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Texts.h"

namespace pellam::host {

// One name=value pair as written (value UTF-8, quotes removed).
struct FieldValue {
  std::string name;
  std::string value;
};

// One information line a record step sends.
struct BuiltLine {
  int32_t type = 0;
  std::vector<int32_t> payload;
  std::optional<int32_t> line_id;
};

class RecordBuilder {
 public:
  RecordBuilder(std::string file, int32_t radix) : file_(std::move(file)), radix_(radix) {}

  static bool IsRecordKeyword(std::string_view keyword);

  // The lines of one record step. Throws ScriptError naming the field at fault.
  // String chunk steps write their text into `texts`, as the library will.
  std::vector<BuiltLine> Build(int line, const std::string& keyword, const std::vector<FieldValue>& fields,
                               TextTable& texts);

 private:
  std::string file_;
  int32_t radix_;
  std::map<std::string, std::string> last_name_;                             // keyword -> name
  std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> carried_;  // (keyword, name)
};

}  // namespace pellam::host
