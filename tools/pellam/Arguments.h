#pragma once
// The program's arguments as UTF-8, whatever the system hands over. Windows
// gives a program its arguments in the ANSI code page, which cannot hold most
// names; the wide arguments (wmain's) hold every one, and are converted here
// once. Elsewhere the arguments are taken as they come.
#include <string>
#include <vector>

namespace pellam::cli {

class Utf8Arguments {
 public:
#ifdef _WIN32
  Utf8Arguments(int argc, const wchar_t* const* argv);
#else
  Utf8Arguments(int argc, const char* const* argv);
#endif
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int argc() const { return static_cast<int>(texts_.size()); }
  // argv-like, valid while this object lives; argv()[argc()] is null.
  const char* const* argv() const { return pointers_.data(); }

 private:
  void Point();

  std::vector<std::string> texts_;
  std::vector<const char*> pointers_;
};

// Windows shells leave `*` and `?` to the program: a file argument whose last
// component holds one stands for the files it matches there, as Wildcards.h
// matches and sorts them (directories and the names "." and ".." left out,
// hidden and system files kept; case is ignored, as Windows ignores it).
// True when every argument was kept or expanded; false, with `fault` naming
// the first that matches nothing ("no file matches"), whose folder is not
// there ("no folder examples"), or that holds a wildcard in a folder, which
// no file name may. Elsewhere the shell has expanded them already: the
// arguments are kept as given.
bool ExpandWildcards(std::vector<std::string>& files, std::string* fault);

// The same for one file argument: a pattern must match exactly one file.
bool ExpandWildcard(std::string& file, std::string* fault);

// For a command's callback: the same, with a fault written on standard error
// as "pellam play: examples\*.sesion: no file matches" (the command then
// ends with kExitUsage).
bool ExpandFileArguments(const std::string& command, std::vector<std::string>& files);
bool ExpandFileArgument(const std::string& command, std::string& file);

}  // namespace pellam::cli
