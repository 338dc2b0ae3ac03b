#include "pellam/Arguments.h"

#include <algorithm>
#include <iostream>

#ifdef _WIN32
#include <windows.h>

#include "pellam/WideText.h"
#endif

namespace pellam::cli {

#ifdef _WIN32
Utf8Arguments::Utf8Arguments(int argc, const wchar_t* const* argv) {
  for (int i = 0; i < argc; ++i) texts_.push_back(Utf8FromWide(argv[i]));
  Point();
}
#else
Utf8Arguments::Utf8Arguments(int argc, const char* const* argv) {
  for (int i = 0; i < argc; ++i) texts_.emplace_back(argv[i]);
  Point();
}
#endif

void Utf8Arguments::Point() {
  for (const std::string& text : texts_) pointers_.push_back(text.c_str());
  pointers_.push_back(nullptr);
}

namespace {

#ifdef _WIN32
constexpr std::string_view kWildcards = "*?";

// Upper case as the file system compares names (case-insensitive, invariant).
std::wstring Folded(const std::wstring& text) {
  if (text.empty()) return text;
  std::wstring out(text.size(), L'\0');
  const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(), static_cast<int>(text.size()),
                              out.data(), static_cast<int>(out.size()), nullptr, nullptr, 0);
  return n == static_cast<int>(text.size()) ? out : text;
}

// `*` any run of characters, `?` any one character.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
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

// The files of `pattern`'s folder whose names it matches, each written with
// the folder as the argument gave it.
std::vector<std::string> FilesMatching(const std::string& pattern) {
  const std::size_t cut = pattern.find_last_of("/\\:");
  const std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  const std::wstring wanted = Folded(WideFromUtf8(pattern.substr(folder.size())));
  std::vector<std::string> found;
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW(WideFromUtf8(folder + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const std::wstring name = entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (Matches(wanted, Folded(name))) found.push_back(folder + Utf8FromWide(name));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  std::sort(found.begin(), found.end());
  return found;
}

// Whether `file` is a pattern; false with `fault` when it is one that cannot
// be (a wildcard in a folder).
bool IsPattern(const std::string& file, std::string* fault) {
  const std::size_t wild = file.find_first_of(kWildcards);
  if (wild == std::string::npos) return false;
  const std::size_t cut = file.find_last_of("/\\:");
  if (cut != std::string::npos && wild < cut) {
    *fault = file + ": wildcards (* and ?) work only in the file name, not in its folders";
  }
  return true;
}
#endif

}  // namespace

bool ExpandWildcards(std::vector<std::string>& files, std::string* fault) {
#ifdef _WIN32
  std::vector<std::string> expanded;
  for (const std::string& file : files) {
    if (!IsPattern(file, fault)) {
      expanded.push_back(file);
      continue;
    }
    if (!fault->empty()) return false;
    const std::vector<std::string> found = FilesMatching(file);
    if (found.empty()) {
      *fault = file + ": no file matches";
      return false;
    }
    expanded.insert(expanded.end(), found.begin(), found.end());
  }
  files = std::move(expanded);
#else
  (void)files;
  (void)fault;
#endif
  return true;
}

bool ExpandWildcard(std::string& file, std::string* fault) {
  std::vector<std::string> files{file};
  if (!ExpandWildcards(files, fault)) return false;
  if (files.size() > 1) {
    *fault = file + ": " + std::to_string(files.size()) + " files match (" + files[0] + ", " + files[1] +
             (files.size() > 2 ? ", ..." : "") + "); name one";
    return false;
  }
  file = files.front();
  return true;
}

bool ExpandFileArguments(const std::string& command, std::vector<std::string>& files) {
  std::string fault;
  if (ExpandWildcards(files, &fault)) return true;
  std::cerr << command << ": " << fault << "\n";
  return false;
}

bool ExpandFileArgument(const std::string& command, std::string& file) {
  std::string fault;
  if (ExpandWildcard(file, &fault)) return true;
  std::cerr << command << ": " << fault << "\n";
  return false;
}

}  // namespace pellam::cli
