#pragma once
// Files as the tools read and write them. A name is UTF-8 text everywhere in
// the tools: on Windows it goes to the system through the wide calls, so any
// name Windows can hold works (accents, Cyrillic, CJK); elsewhere its bytes
// are the name. Files are read and written whole, as bytes, and on failure
// the path as resolved and the system's reason let a message say which file
// and why.
//
// Never make a std::filesystem::path of a std::string directly: on Windows
// that reads the bytes in the ANSI code page. PathOf and NameOf convert.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace pellam::cli {

// A name as a path for std::filesystem, and a path as a name.
std::filesystem::path PathOf(std::string_view name);
std::string NameOf(const std::filesystem::path& path);

// A name of a file the library opens as it is (a setting of Params.ini), as
// the tools hold names: on Windows the bytes read in the machine's ANSI code
// page, as the library's calls read them; elsewhere the bytes themselves.
std::string NameFromLibrary(std::string_view bytes);

// The name made absolute and tidied ("/home/me/pellam/examples/x.txt",
// "C:\Users\Hélène\examples\x.txt"), as messages show it.
std::string ResolvedPath(std::string_view name);

// The last component of a name ("x.session" of "examples/x.session").
std::string FileNameOf(std::string_view name);

// Whether the name is a directory; whether anything has the name.
bool IsDirectory(std::string_view name);
bool Exists(std::string_view name);

// The bytes of a file, read as they are; nullopt when it cannot be read, with
// `reason` (when given) saying why: the system's words ("No such file or
// directory"), or "it is a directory".
std::optional<std::string> ReadFileBytes(std::string_view name, std::string* reason = nullptr);

// Writes the bytes over the file; false (and `reason`) when that fails.
bool WriteFileBytes(std::string_view name, std::string_view bytes, std::string* reason = nullptr);

// "cannot read /resolved/path (reason)": the one wording of a file fault.
std::string CannotRead(std::string_view name, const std::string& reason);
std::string CannotWrite(std::string_view name, const std::string& reason);

// The system's words for an error of std::filesystem, as UTF-8.
std::string ReasonOf(const std::error_code& error);

// The value of an environment variable as UTF-8; nullopt when it is unset or empty.
std::optional<std::string> EnvironmentValue(const char* variable);

}  // namespace pellam::cli
