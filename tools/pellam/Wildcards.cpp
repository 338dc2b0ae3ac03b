#include "pellam/Wildcards.h"

#include <algorithm>
#include <tuple>

namespace pellam::cli {
namespace {

bool Glob(std::wstring_view pattern, std::wstring_view name) {
  std::size_t p = 0, n = 0, star = std::wstring_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

}  // namespace

bool WildcardMatches(std::wstring_view pattern, std::wstring_view name) {
  if (Glob(pattern, name)) return true;
  return pattern.ends_with(L".*") && Glob(pattern.substr(0, pattern.size() - 2), name);
}

std::vector<std::string> SortedNames(std::vector<MatchedFile> files) {
  std::sort(files.begin(), files.end(), [](const MatchedFile& a, const MatchedFile& b) {
    return std::tie(a.folded, a.name) < std::tie(b.folded, b.name);
  });
  std::vector<std::string> names;
  names.reserve(files.size());
  for (MatchedFile& f : files) names.push_back(std::move(f.name));
  return names;
}

}  // namespace pellam::cli
