// The Windows platform's files under Wine, through the platform interface:
// a write leaves exactly the new bytes, written over the file in place; a
// pipe, a device or a directory is refused without being written; a reader
// holding a log open (sharing read, write and delete, as a viewer does) does
// not stop its rewrite; a journal that cannot be replaced, or whose
// temporary cannot be made, is left whole. Only a disk file of at most
// 16 MiB is read; a copy never replaces anything; a name holding a NUL
// names no file.
//
// The tools' platform, which names files in UTF-8 and opens them through the
// wide calls, passes the same checks, in a folder whose name the ANSI code
// page cannot hold, and reads and writes files of such names.
//
// Run it in an empty scratch directory. Prints one line per check and
// "N passed, N failed" at the end; the exit code is 0 only when every check
// passed.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "WineChecks.h"
#include "pellam/ToolPlatform.h"
#include "platform/RewriteCases.h"
#include "platform/StdPlatform.h"

namespace {

using pellam::wine::Check;
using pellam::wine::Finish;
using pellam::wine::ReadBytes;

void WriteBytes(const std::string& path, const std::string& bytes) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// The file's identity on its volume, the same as long as it is written in place.
std::optional<std::pair<DWORD, DWORD>> FileIndex(const std::string& path) {
  const HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (!ok) return std::nullopt;
  return std::make_pair(info.nFileIndexHigh, info.nFileIndexLow);
}

// What a viewer sees when it reads its open handle from the start.
std::string ReadHandle(HANDLE h) {
  SetFilePointer(h, 0, nullptr, FILE_BEGIN);
  std::string bytes;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  return bytes;
}

void RewriteCases(pellam::Platform& platform) {
  int number = 0;
  for (const auto& c : pellam::testing::RewriteCases()) {
    const std::string path = "case" + std::to_string(++number) + ".txt";
    if (c.before) WriteBytes(path, *c.before);
    const auto index = FileIndex(path);
    const pellam::FileResult<> result = platform.WriteFile(path, c.after);
    const std::optional<std::string> after = ReadBytes(path);
    Check(result.ok() && after == c.after, std::string("rewrite: ") + c.what,
          result ? "the file holds " + std::to_string(after ? after->size() : 0) + " bytes, not " +
                       std::to_string(c.after.size())
                 : result.error());
    if (c.before) Check(FileIndex(path) == index, std::string("written in place: ") + c.what);
  }
}

void NotFiles(pellam::Platform& platform) {
  const pellam::FileResult<> device = platform.WriteFile("NUL", "line\r\n");
  Check(device.not_a_file(), "a device is refused", device ? "written" : device.error());

  CreateDirectoryA("Mess.txt", nullptr);
  const pellam::FileResult<> folder = platform.WriteFile("Mess.txt", "line\r\n");
  Check(folder.not_a_file(), "a directory is refused", folder ? "written" : folder.error());

  const char* name = "\\\\.\\pipe\\pellam-platform-test";
  const HANDLE server =
      CreateNamedPipeA(name, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 0, 4096, 0, nullptr);
  Check(server != INVALID_HANDLE_VALUE, "a named pipe is made", "error " + std::to_string(GetLastError()));
  if (server == INVALID_HANDLE_VALUE) return;
  const pellam::FileResult<> pipe = platform.WriteFile(name, "line\r\n");
  char byte = 0;
  DWORD received = 0;
  ReadFile(server, &byte, 1, &received, nullptr);  // the pipe does not wait (PIPE_NOWAIT)
  Check(pipe.not_a_file() && received == 0, "a pipe is refused and receives nothing",
        (pipe ? std::string("written") : pipe.error()) + ", " + std::to_string(received) + " bytes received");
  CloseHandle(server);
}

void OpenByAViewer(pellam::Platform& platform) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  WriteBytes("Trace.txt", pellam::testing::NumberedLines(1, 300));
  const HANDLE viewer =
      CreateFileA("Trace.txt", GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  Check(viewer != INVALID_HANDLE_VALUE, "a viewer opens Trace.txt");
  if (viewer == INVALID_HANDLE_VALUE) return;
  const std::string shorter = pellam::testing::NumberedLines(200, 101);
  const pellam::FileResult<> written = platform.WriteFile("Trace.txt", shorter);
  Check(written.ok() && ReadHandle(viewer) == shorter, "the trace is rewritten while a viewer holds it open",
        written ? "the viewer reads other bytes" : written.error());
  CloseHandle(viewer);

  // Windows replaces no file that another handle holds open: the journal's
  // write then fails whole, and succeeds once the viewer has closed it.
  WriteBytes("Trace2.txt", "old 1\r\n");
  const HANDLE journal_viewer =
      CreateFileA("Trace2.txt", GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const pellam::FileResult<> held = WriteFileAtomically(platform, "Trace2.txt", "old 1\r\nnew\r\n");
  const std::optional<std::string> while_held = ReadBytes("Trace2.txt");
  if (journal_viewer != INVALID_HANDLE_VALUE) CloseHandle(journal_viewer);
  Check(held.ok() ? while_held == std::string("old 1\r\nnew\r\n") : while_held == std::string("old 1\r\n"),
        "the journal held open by a viewer is replaced whole or left whole", held ? "" : held.error());
  const pellam::FileResult<> replaced = WriteFileAtomically(platform, "Trace2.txt", "old 1\r\nnew\r\n");
  Check(replaced.ok() && ReadBytes("Trace2.txt") == std::string("old 1\r\nnew\r\n") &&
            !platform.FileExists("Trace2.txt.tmp"),
        "the journal is replaced once the viewer has closed it", replaced ? "" : replaced.error());
}

void FailedAtomicWrite(pellam::Platform& platform) {
  WriteBytes("Journal.txt", "old 1\r\nold 2\r\n");
  CreateDirectoryA("Journal.txt.tmp", nullptr);  // the temporary cannot be made
  const pellam::FileResult<> failed = WriteFileAtomically(platform, "Journal.txt", "new\r\n");
  Check(!failed.ok() && ReadBytes("Journal.txt") == std::string("old 1\r\nold 2\r\n"),
        "a failed atomic write leaves the old file whole");
  RemoveDirectoryA("Journal.txt.tmp");
  const pellam::FileResult<> done = WriteFileAtomically(platform, "Journal.txt", "new\r\n");
  Check(done.ok() && ReadBytes("Journal.txt") == std::string("new\r\n") && !platform.FileExists("Journal.txt.tmp"),
        "then it is written and the temporary is gone", done ? "" : done.error());
}

void Reads(pellam::Platform& platform) {
  WriteBytes("small.txt", "a\r\nb");
  const auto small = platform.ReadFile("small.txt");
  Check(small.ok() && *small == "a\r\nb", "a file is read", small ? "other bytes" : small.error());

  const auto device = platform.ReadFile("NUL");
  Check(device.not_a_file(), "a device is not read", device ? "read" : device.error());
  CreateDirectoryA("folder", nullptr);
  const auto folder = platform.ReadFile("folder");
  Check(folder.not_a_file(), "a directory is not read", folder ? "read" : folder.error());

  // A pipe whose server never writes: a read would wait for good.
  const char* name = "\\\\.\\pipe\\pellam-read-test";
  const HANDLE server =
      CreateNamedPipeA(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 0, 0, nullptr);
  if (server != INVALID_HANDLE_VALUE) {
    const auto pipe = platform.ReadFile(name);
    Check(pipe.not_a_file(), "a pipe is not read", pipe ? "read" : pipe.error());
    CloseHandle(server);
  }

  const HANDLE huge = CreateFileA("huge.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER size{};
  size.QuadPart = static_cast<LONGLONG>(pellam::kMaxReadBytes) + 1;
  const bool sized =
      huge != INVALID_HANDLE_VALUE && SetFilePointerEx(huge, size, nullptr, FILE_BEGIN) && SetEndOfFile(huge);
  if (huge != INVALID_HANDLE_VALUE) CloseHandle(huge);
  const auto large = platform.ReadFile("huge.txt");
  Check(sized && !large.ok() && large.error() == "larger than 16 MiB", "a file above 16 MiB is not read",
        large ? "read" : large.error());
  DeleteFileA("huge.txt");

  const std::string with_nul("small.txt\0.bak", 14);
  Check(platform.ReadFile(with_nul).not_a_file() && platform.WriteFile(with_nul, "x").not_a_file() &&
            ReadBytes("small.txt") == std::string("a\r\nb"),
        "a name holding a NUL names no file");
}

void Copies(pellam::Platform& platform) {
  WriteBytes("PathFile1.txt", "1\r\n2\r\n");
  const pellam::FileResult<> made = platform.CopyToNewFile("PathFile1.txt", "PathFile1.txt.damaged");
  Check(made.ok() && ReadBytes("PathFile1.txt.damaged") == std::string("1\r\n2\r\n"), "a file is copied",
        made ? "other bytes" : made.error());
  WriteBytes("PathFile1.txt", "3\r\n");
  const pellam::FileResult<> again = platform.CopyToNewFile("PathFile1.txt", "PathFile1.txt.damaged");
  Check(again.already_exists() && ReadBytes("PathFile1.txt.damaged") == std::string("1\r\n2\r\n"),
        "a copy never replaces a file", again ? "replaced" : again.error());
}

// The tools' names: a file named in UTF-8 outside Windows-1252 is made,
// read, copied, moved and removed under that very name.
void WideNames(pellam::Platform& platform) {
  const std::string name = "\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C-\xC3\xA9.txt";  // "Путь-é.txt"
  const pellam::FileResult<> written = platform.WriteFile(name, "1\r\n");
  const DWORD attributes = GetFileAttributesW(L"\u041F\u0443\u0442\u044C-\u00E9.txt");
  Check(written.ok() && attributes != INVALID_FILE_ATTRIBUTES, "a UTF-8 name is the file's own name",
        written ? "no file of that name" : written.error());
  const auto read = platform.ReadFile(name);
  Check(read.ok() && *read == "1\r\n" && platform.FileExists(name), "the file of a UTF-8 name is read",
        read ? "other bytes" : read.error());
  const std::string copy = "\xE8\xB7\xAF.txt";  // "路.txt"
  Check(platform.CopyToNewFile(name, copy).ok() && platform.MoveFileOver(copy, name).ok() &&
            platform.RemoveFile(name).ok() && !platform.FileExists(name),
        "it is copied, moved over and removed by its UTF-8 name");
}

}  // namespace

int main() {
  {
    pellam::StdPlatform platform;
    RewriteCases(platform);
    NotFiles(platform);
    OpenByAViewer(platform);
    FailedAtomicWrite(platform);
    Reads(platform);
    Copies(platform);
  }
  // The same in a folder named outside the ANSI code page, with the tools' platform.
  const wchar_t* folder = L"\u0422\u0440\u043E\u043F\u044B-\u00E9";  // "Тропы-é"
  Check(CreateDirectoryW(folder, nullptr) && SetCurrentDirectoryW(folder), "a folder named outside Windows-1252");
  pellam::cli::ToolPlatform tools;
  RewriteCases(tools);
  NotFiles(tools);
  OpenByAViewer(tools);
  FailedAtomicWrite(tools);
  Reads(tools);
  Copies(tools);
  WideNames(tools);
  return Finish();
}
