#include "pellam/Arguments.h"

#include <iostream>

#include "pellam/ShownText.h"

#ifdef _WIN32
#include <windows.h>

#include "pellam/Files.h"
#include "pellam/WideText.h"
#include "pellam/Wildcards.h"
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

// The folder as a message names it: without its last separator, unless
// that is all it has ("\\", "C:\\").
std::string FolderName(std::string folder) {
  if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') && folder[folder.size() - 2] != ':') {
    folder.pop_back();
  }
  return folder;
}

// The files of `pattern`'s folder whose names it matches, each written with
// the folder as the argument gave it. A folder that is not there is a
// `fault`.
std::vector<std::string> FilesMatching(const std::string& pattern, std::string* fault) {
  const std::size_t cut = pattern.find_last_of("/\\:");
  const std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  const std::wstring wanted = Folded(WideFromUtf8(pattern.substr(folder.size())));
  std::vector<MatchedFile> found;
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW(WideFromUtf8(folder + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    if (!folder.empty() && !IsDirectory(folder)) {
      *fault = pattern + ": " +
               (Exists(folder) ? FolderName(folder) + " is not a folder" : "no folder " + FolderName(folder));
    }
    return {};
  }
  do {
    const std::wstring name = entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    std::wstring folded = Folded(name);
    if (WildcardMatches(wanted, folded)) found.push_back({std::move(folded), folder + Utf8FromWide(name)});
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return SortedNames(std::move(found));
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
    const std::vector<std::string> found = FilesMatching(file, fault);
    if (!fault->empty()) return false;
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
  std::cerr << command << ": " << ShownText(fault) << "\n";
  return false;
}

bool ExpandFileArgument(const std::string& command, std::string& file) {
  std::string fault;
  if (ExpandWildcard(file, &fault)) return true;
  std::cerr << command << ": " << ShownText(fault) << "\n";
  return false;
}

}  // namespace pellam::cli
