#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/TestEngine.h"
#include "platform/FileNames.h"
#include "platform/Platform.h"
#include "platform/StdPlatform.h"

namespace pellam {
namespace {

using testing::TempDir;

// Every file the library reads is a regular file of at most 16 MiB. A pipe
// would block the read (and with it the host's start-up) until someone
// writes; a device like /dev/zero never ends. Both are refused at once, on
// the opened descriptor, and so is a directory or a file too large to be
// one of the library's own.
TEST(PlatformRead, OnlyARegularFileOfAtMost16MiBIsRead) {
  TempDir dir;
  StdPlatform platform;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.File("pipe with a writer").c_str(), 0600), 0);
  const int reader = open(dir.File("pipe with a writer").c_str(), O_RDONLY | O_NONBLOCK);
  const int writer = open(dir.File("pipe with a writer").c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  std::filesystem::create_directory(dir.File("folder"));
  // Sparse: no disk space taken.
  dir.Write("huge", "");
  std::filesystem::resize_file(dir.File("huge"), kMaxReadBytes + 1);
  dir.Write("largest", "");
  std::filesystem::resize_file(dir.File("largest"), kMaxReadBytes);

  struct Case {
    std::string path;
    std::string reason;
  };
  const Case refused[] = {
      {dir.File("pipe"), "not a regular file"}, {dir.File("pipe with a writer"), "not a regular file"},
      {"/dev/zero", "not a regular file"},      {dir.File("folder"), "not a regular file"},
      {dir.File("huge"), "larger than 16 MiB"},
  };
  for (const Case& c : refused) {
    const FileResult<std::string> read = platform.ReadFile(c.path);
    ASSERT_FALSE(read) << c.path;
    EXPECT_EQ(read.error(), c.reason) << c.path;
    EXPECT_TRUE(read.not_a_file()) << c.path;
  }
  close(writer);
  close(reader);

  const FileResult<std::string> largest = platform.ReadFile(dir.File("largest"));
  ASSERT_TRUE(largest) << largest.error();
  EXPECT_EQ(largest->size(), kMaxReadBytes);
  dir.Write("small", "a\r\nb");
  EXPECT_EQ(*platform.ReadFile(dir.File("small")), "a\r\nb");
}

// A name is handed to the system as a C string: with a NUL inside, the system
// would take the part before it for the file meant.
TEST(PlatformFiles, ANameHoldingANulNamesNoFile) {
  using namespace std::string_literals;
  TempDir dir;
  StdPlatform platform;
  dir.Write("x", "mine");
  const std::string name = dir.File("x") + "\0.txt"s;
  EXPECT_FALSE(platform.FileExists(name));
  EXPECT_TRUE(platform.ReadFile(name).not_a_file());
  EXPECT_TRUE(platform.WriteFile(name, "theirs").not_a_file());
  EXPECT_TRUE(platform.MoveFileOver(dir.File("x"), name).not_a_file());
  EXPECT_TRUE(platform.RemoveFile(name).not_a_file());
  EXPECT_EQ(dir.Read("x"), "mine");
}

TEST(FileNames, TheFirstByteNoFileNameMayHold) {
  using namespace std::string_literals;
  struct Case {
    std::string name;
    NameRules rules;
    std::optional<std::size_t> fault_at;
  };
  const Case cases[] = {
      {"", NameRules::kPosix, std::nullopt},
      {"logs/", NameRules::kPosix, std::nullopt},
      {"logs/x\0/"s, NameRules::kPosix, 6},
      {"\0"s, NameRules::kPosix, 0},
      // Windows' own reserved characters mean nothing on POSIX.
      {"a:b<c>d\"e|f?g*h\x01/", NameRules::kPosix, std::nullopt},
      {"C:\\Jeux\\Pellam\\", NameRules::kWindows, std::nullopt},
      {"c:logs\\", NameRules::kWindows, std::nullopt},
      {".\\", NameRules::kWindows, std::nullopt},
      {"\\\\serveur\\partage\\", NameRules::kWindows, std::nullopt},
      {"logs\\x\0\\"s, NameRules::kWindows, 6},
      {"logs\\x\x1F", NameRules::kWindows, 6},
      {"logs\\x\t", NameRules::kWindows, 6},
      {"C:\\logs:flux\\", NameRules::kWindows, 7},  // a hidden stream of the folder
      {"1:\\logs\\", NameRules::kWindows, 1},       // no drive is called 1
      {":\\", NameRules::kWindows, 0},
      {"C:\\a<", NameRules::kWindows, 4},
      {"C:\\a>", NameRules::kWindows, 4},
      {"C:\\a\"", NameRules::kWindows, 4},
      {"C:\\a|", NameRules::kWindows, 4},
      {"C:\\a?", NameRules::kWindows, 4},
      {"C:\\a*", NameRules::kWindows, 4},
      {"C:\\Jeux\\\xE9t\xE9\\", NameRules::kWindows, std::nullopt},  // accented bytes are fine
  };
  for (const Case& c : cases) {
    const auto fault = FindNameFault(c.name, c.rules);
    ASSERT_EQ(fault.has_value(), c.fault_at.has_value()) << c.name;
    if (fault) {
      EXPECT_EQ(fault->position, *c.fault_at) << c.name;
      EXPECT_EQ(fault->byte, c.name[*c.fault_at]) << c.name;
    }
  }
}

}  // namespace
}  // namespace pellam
