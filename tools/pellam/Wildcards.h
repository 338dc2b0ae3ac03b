#pragma once
// How a file argument's wildcards match and order names, as on Windows,
// where the shell leaves them to the program (Arguments.h expands them
// there). The names come folded to one case by the system; what is done
// with them here is the same everywhere, and tested everywhere.
#include <string>
#include <string_view>
#include <vector>

namespace pellam::cli {

// Whether `name` matches `pattern`, both folded to one case: `*` stands for
// any run of characters, `?` for any one; a final ".*" may also stand for
// nothing, as Windows reads it, so that "*.*" matches every name and
// "notes.*" matches "notes".
bool WildcardMatches(std::wstring_view pattern, std::wstring_view name);

// A file a pattern matched: its name folded to one case, and its name to
// hand on (UTF-8).
struct MatchedFile {
  std::wstring folded;
  std::string name;
};
// The names ordered by their folded names, so that case does not split them
// ("a.session" before "B.session"), two that fold alike by their bytes.
std::vector<std::string> SortedNames(std::vector<MatchedFile> files);

}  // namespace pellam::cli
