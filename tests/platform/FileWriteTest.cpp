#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/TestEngine.h"
#include "platform/ManualPlatform.h"
#include "platform/RewriteCases.h"
#include "platform/StdPlatform.h"

namespace pellam {
namespace {

using testing::TempDir;

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(PlatformWrite, LeavesExactlyTheNewBytesWrittenOverTheOldFile) {
  StdPlatform platform;
  for (const auto& c : testing::RewriteCases()) {
    TempDir dir;
    const std::string path = dir.File("Trace.txt");
    if (c.before) dir.Write("Trace.txt", *c.before);
    const ino_t inode = InodeOf(path);
    const FileResult<> result = platform.WriteFile(path, c.after);
    ASSERT_TRUE(result) << c.what << ": " << result.error();
    EXPECT_EQ(dir.Read("Trace.txt"), c.after) << c.what;
    if (c.before) {
      EXPECT_EQ(InodeOf(path), inode) << c.what << ": the same file, written in place";
    }
  }
}

// A pipe, a device or a directory where a log belongs is refused without
// being opened for writing: opening a pipe could wait for a reader forever.
TEST(PlatformWrite, RefusesWhatIsNotARegularFileWithoutBlockingOrWriting) {
  TempDir dir;
  StdPlatform platform;
  const std::string fifo = dir.File("Trace.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.File("Mess.txt");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);

  for (const std::string& path : {fifo, folder, std::string("/dev/null")}) {
    const FileResult<> result = platform.WriteFile(path, "line\r\n");
    EXPECT_FALSE(result) << path;
    EXPECT_TRUE(result.not_a_file()) << path << ": " << result.error();
  }

  // With a reader waiting, an open for writing would succeed: still nothing is written.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(platform.WriteFile(fifo, "line\r\n").not_a_file());
  char byte = 0;
  EXPECT_EQ(read(reader, &byte, 1), 0) << "the pipe received nothing";
  close(reader);

  // Nor is a pipe replaced by a file moved over it.
  const std::string other = dir.File("other.txt");
  ASSERT_TRUE(platform.WriteFile(other, "x"));
  EXPECT_TRUE(platform.MoveFileOver(other, fifo).not_a_file());
  struct stat st {};
  ASSERT_EQ(stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A write that stops part-way (here at the process's file size limit, as on
// a full disk) reports the failure and leaves the part of the new bytes it
// wrote: never old lines after new ones.
TEST(PlatformWrite, AWriteStoppedPartWayLeavesOnlyNewBytes) {
  TempDir dir;
  StdPlatform platform;
  const std::string path = dir.File("Trace.txt");
  dir.Write("Trace.txt", std::string(100, 'o'));
  const std::string fresh(50, 'n');

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const FileResult<> result = platform.WriteFile(path, fresh);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(result);
  EXPECT_FALSE(result.not_a_file());
  EXPECT_FALSE(result.error().empty());
  EXPECT_EQ(dir.Read("Trace.txt"), fresh.substr(0, 10));
  ASSERT_TRUE(platform.WriteFile(path, fresh)) << "the next write is whole again";
  EXPECT_EQ(dir.Read("Trace.txt"), fresh);
}

TEST(PlatformWrite, WritingAtomicallyLeavesTheOldFileWholeWhenTheWriteFails) {
  TempDir dir;
  ManualPlatform platform;
  const std::string path = dir.File("Trace2.txt");
  dir.Write("Trace2.txt", "old 1\r\nold 2\r\n");
  dir.Write("Trace2.txt.tmp", "left by a crash\r\n");

  platform.disk_full = true;
  const FileResult<> failed = WriteFileAtomically(platform, path, "old 1\r\nold 2\r\nnew\r\n");
  EXPECT_FALSE(failed);
  EXPECT_EQ(dir.Read("Trace2.txt"), "old 1\r\nold 2\r\n");
  EXPECT_FALSE(dir.Exists("Trace2.txt.tmp")) << "no half-written temporary is left";

  platform.disk_full = false;
  ASSERT_TRUE(WriteFileAtomically(platform, path, "old 1\r\nold 2\r\nnew\r\n"));
  EXPECT_EQ(dir.Read("Trace2.txt"), "old 1\r\nold 2\r\nnew\r\n");
  EXPECT_FALSE(dir.Exists("Trace2.txt.tmp"));
}

}  // namespace
}  // namespace pellam
