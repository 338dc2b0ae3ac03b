#pragma once
// Windows: the platform's file operations, written once for the two ways a
// name reaches the system. The library hands the system its names as they
// are, bytes of the code page the machine defines, through the ANSI calls
// (AnsiNames); the tools hold names as UTF-8 and open them through the wide
// calls (WideNames), so that any name Windows can hold works. What a read,
// a write, a move or a copy does is the same for both.
//
// Each `Names` type gives the name's type and the five calls that take a
// name. Every operation refuses a name holding a NUL (not_a_file): the
// system would take the shorter name before it for the file meant.
#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace pellam::windows_files {

inline FileError NotAFile() { return FileError{"not a regular file", /*not_a_file=*/true}; }

inline FileError TooLarge() { return FileError{"larger than 16 MiB", /*not_a_file=*/true}; }

inline FileError NulInName() { return FileError{"the name holds a NUL byte", /*not_a_file=*/true}; }

template <class Name>
bool HoldsNul(const Name& name) {
  return name.find(typename Name::value_type{0}) != Name::npos;
}

// The system's words for an error code (without the closing blanks, breaks
// and full stop), and the code.
inline FileError FailureWithText(std::string why, DWORD code) {
  while (!why.empty() && (why.back() == '\r' || why.back() == '\n' || why.back() == ' ' || why.back() == '.')) {
    why.pop_back();
  }
  return FileError{why.empty() ? "Windows error " + std::to_string(code)
                               : why + " (error " + std::to_string(code) + ")"};
}

// The library's names: Windows-1252 bytes (the machine's code page), and the
// system's texts in the same code page.
struct AnsiNames {
  using Name = std::string;
  static HANDLE Create(const Name& name, DWORD access, DWORD disposition) {
    return CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  static DWORD Attributes(const Name& name) { return GetFileAttributesA(name.c_str()); }
  static BOOL MoveOver(const Name& from, const Name& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  static BOOL Delete(const Name& name) { return DeleteFileA(name.c_str()); }
  static BOOL CopyToNew(const Name& from, const Name& to) { return CopyFileA(from.c_str(), to.c_str(), TRUE); }
  static FileError Failure(DWORD code) {
    char text[512] = {0};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                   sizeof text, nullptr);
    return FailureWithText(std::string(text, n), code);
  }
};

// The tools' names: UTF-16 as the system holds them, and the system's texts
// as UTF-8.
struct WideNames {
  using Name = std::wstring;
  static HANDLE Create(const Name& name, DWORD access, DWORD disposition) {
    return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  static DWORD Attributes(const Name& name) { return GetFileAttributesW(name.c_str()); }
  static BOOL MoveOver(const Name& from, const Name& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  static BOOL Delete(const Name& name) { return DeleteFileW(name.c_str()); }
  static BOOL CopyToNew(const Name& from, const Name& to) { return CopyFileW(from.c_str(), to.c_str(), TRUE); }
  static FileError Failure(DWORD code) {
    wchar_t text[512] = {0};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                   sizeof text / sizeof text[0], nullptr);
    std::string utf8;
    if (n > 0) {
      const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
      utf8.resize(static_cast<std::size_t>(std::max(size, 0)));
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), utf8.data(), size, nullptr, nullptr);
    }
    return FailureWithText(std::move(utf8), code);
  }
};

// Why opening `name` failed: a directory is no file; else the system's reason.
template <class Names>
FileError OpenFailure(const typename Names::Name& name) {
  const DWORD error = GetLastError();
  const DWORD attributes = Names::Attributes(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return NotAFile();
  return Names::Failure(error);
}

template <class Names>
FileResult<std::string> Read(const typename Names::Name& name) {
  if (HoldsNul(name)) return NulInName();
  const HANDLE file = Names::Create(name, GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return OpenFailure<Names>(name);
  struct Closer {
    HANDLE h;
    ~Closer() { CloseHandle(h); }
  } closer{file};
  if (GetFileType(file) != FILE_TYPE_DISK) return NotAFile();
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return Names::Failure(GetLastError());
  if (size.QuadPart > static_cast<LONGLONG>(kMaxReadBytes)) return TooLarge();
  // Read to the end, which may lie past the size seen if the file grows meanwhile.
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr)) return Names::Failure(GetLastError());
    if (n == 0) break;
    if (bytes.size() + n > kMaxReadBytes) return TooLarge();
    bytes.append(buffer, n);
  }
  return bytes;
}

template <class Names>
FileResult<> Write(const typename Names::Name& name, std::string_view bytes) {
  if (HoldsNul(name)) return NulInName();
  // Others may read, write, rename or delete the file meanwhile: a user can
  // keep a log open while the library runs.
  const HANDLE file = Names::Create(name, GENERIC_WRITE, OPEN_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return OpenFailure<Names>(name);
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return NotAFile();
  }
  // The handle starts at offset 0; each write moves it on.
  std::size_t done = 0;
  DWORD error = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      error = GetLastError();
      if (error == 0) error = ERROR_WRITE_FAULT;
      break;
    }
    done += written;
  }
  // Cut at what was written: the new bytes, or the part of them a failure let through.
  if (!SetEndOfFile(file) && error == 0) error = GetLastError();
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error != 0) return Names::Failure(error);
  return Done{};
}

template <class Names>
FileResult<> MoveOver(const typename Names::Name& from, const typename Names::Name& to) {
  if (HoldsNul(from) || HoldsNul(to)) return NulInName();
  const DWORD attributes = Names::Attributes(to);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
    return NotAFile();
  }
  if (!Names::MoveOver(from, to)) return Names::Failure(GetLastError());
  return Done{};
}

template <class Names>
FileResult<> Remove(const typename Names::Name& name) {
  if (HoldsNul(name)) return NulInName();
  if (!Names::Delete(name)) return Names::Failure(GetLastError());
  return Done{};
}

template <class Names>
bool Exists(const typename Names::Name& name) {
  if (HoldsNul(name)) return false;
  const DWORD attributes = Names::Attributes(name);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

template <class Names>
FileResult<> CopyToNew(const typename Names::Name& from, const typename Names::Name& to) {
  if (HoldsNul(from) || HoldsNul(to)) return NulInName();
  if (!Exists<Names>(from)) return NotAFile();
  if (!Names::CopyToNew(from, to)) {
    const DWORD error = GetLastError();
    FileError failure = Names::Failure(error);
    failure.already_exists =
        error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || Names::Attributes(to) != INVALID_FILE_ATTRIBUTES;
    return failure;
  }
  return Done{};
}

}  // namespace pellam::windows_files

#endif
