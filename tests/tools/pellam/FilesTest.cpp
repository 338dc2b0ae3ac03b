// File faults name the file as resolved and the system's reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempDir.h"
#include "pellam/Files.h"

namespace pellam::cli {
namespace {

namespace fs = std::filesystem;

TEST(Files, AFaultSaysWhichFileAndWhy) {
  pellam::testing::TempDir dir;
  std::string reason;
  EXPECT_EQ(ReadFileBytes(dir.File("absent.txt"), &reason), std::nullopt);
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_EQ(ReadFileBytes(dir.path(), &reason), std::nullopt);  // a directory reads as no file, not as nothing
  EXPECT_EQ(reason, "it is a directory");
  EXPECT_FALSE(WriteFileBytes(dir.File("no/such/dir/x.txt"), "x", &reason));
  EXPECT_EQ(reason, "No such file or directory");

  // A relative path is shown from the root, tidied.
  const fs::path here = fs::current_path();
  fs::current_path(dir.path());
  const std::string message = CannotRead("sub/../absent.txt", "No such file or directory");
  fs::current_path(here);
  EXPECT_EQ(message, "cannot read " + (fs::path(dir.path()) / "absent.txt").lexically_normal().string() +
                         " (No such file or directory)");
}

TEST(Files, BytesGoInAndOutUnchanged) {
  pellam::testing::TempDir dir;
  const std::string bytes = std::string("a\r\nb\0c\xE9", 7);
  ASSERT_TRUE(WriteFileBytes(dir.File("x.bin"), bytes));
  EXPECT_EQ(ReadFileBytes(dir.File("x.bin")), bytes);
}

}  // namespace
}  // namespace pellam::cli
