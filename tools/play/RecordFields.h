#pragma once
// Records written as named fields: the script's record keywords, their fields
// and how each field becomes a field of the add-on's typed records. Values
// carry over from one record of a kind to the next for the same creature, so a
// script only writes what changed.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "play/SentState.h"
#include "play/Texts.h"

namespace pellam::play {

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
  std::shared_ptr<const SentState> state;  // what the session has sent once this line is
};

class RecordBuilder {
 public:
  RecordBuilder(std::string file, int32_t radix) : file_(std::move(file)), radix_(radix) {}

  // The record keywords, in the order the help lists them.
  static std::span<const std::string_view> Keywords();
  static bool IsRecordKeyword(std::string_view keyword);

  // Notes about the script that are no faults, such as a target named before
  // its creature was ever sent (the library then reads slot 0).
  const std::vector<std::string>& warnings() const { return warnings_; }
  // The library forgets its creatures when it is loaded afresh.
  void ForgetCreatures() { sent_.clear(); }

  // The lines of one record step. Throws ScriptError naming the field at fault.
  // String chunk steps write their text into `texts`, as the library will.
  std::vector<BuiltLine> Build(int line, const std::string& keyword, const std::vector<FieldValue>& fields,
                               TextTable& texts);

 private:
  // The player and its target as the records carried so far.
  SentState CurrentState(int line, const TextTable& texts) const;

  std::string file_;
  int32_t radix_;
  std::vector<std::string> warnings_;
  std::set<int32_t> sent_;                        // creature ids the library has had a record of
  std::map<std::string, std::string> last_name_;  // keyword -> name
  std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> carried_;  // (keyword, name)
};

}  // namespace pellam::play
