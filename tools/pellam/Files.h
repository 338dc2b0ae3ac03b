#pragma once
// Files as the tools read and write them: whole, as bytes, and on failure the
// path as resolved and the system's reason, so that a message can say which
// file and why.
#include <filesystem>
#include <optional>
#include <string>

namespace pellam::cli {

// The path made absolute and tidied ("/home/me/pellam/examples/x.txt"), as
// messages show it.
std::string ResolvedPath(const std::filesystem::path& path);

// The bytes of a file, read as they are; nullopt when it cannot be read, with
// `reason` (when given) saying why: the system's words ("No such file or
// directory"), or "it is a directory".
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* reason = nullptr);

// Writes the bytes over the file; false (and `reason`) when that fails.
bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes, std::string* reason = nullptr);

// "cannot read /resolved/path (reason)": the one wording of a file fault.
std::string CannotRead(const std::filesystem::path& path, const std::string& reason);
std::string CannotWrite(const std::filesystem::path& path, const std::string& reason);

}  // namespace pellam::cli
