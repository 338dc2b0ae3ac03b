// PellamHost.ini: read with its faults named, and changed in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempDir.h"
#include "host/HostSettings.h"
#include "host/Safety.h"
#include "host/SettingsFile.h"

namespace pellam::host {
namespace {

TEST(HostSettings, ReadsEveryKeyAndNamesTheLineOfAWrongOne) {
  const std::vector<std::string> lines = {"' the host's settings",
                                          "[Window]",
                                          "Title=Game [1] – français",
                                          "[lines]",
                                          "placement = 412,300,3",
                                          "Capture=screen",
                                          "[Capture]",
                                          "Rate=5",
                                          "[Keys]",
                                          "StartPause=f8",
                                          "Stop=Escape"};
  std::vector<std::string> problems;
  const HostSettings s = ParseHostSettings(lines, &problems);
  EXPECT_EQ(s.title, "Game [1] – français");  // a "[" inside a value opens no section
  EXPECT_EQ(s.placement, (Placement{412, 300, 3}));
  EXPECT_TRUE(s.capture_screen);
  EXPECT_EQ(s.rate, kDefaultRate);
  EXPECT_EQ(s.keys.start_pause, "F8");
  EXPECT_EQ(s.keys.stop, "F12");
  EXPECT_EQ(problems,
            (std::vector<std::string>{"PellamHost.ini:8: Rate=5 is not a whole number from 20 to 60; 25 is used",
                                      "PellamHost.ini:11: Stop=Escape is not a function key F1 to F24; F12 is used"}));
  EXPECT_TRUE(ParseHostSettings({}, &problems).title.empty());
}

TEST(SetIniValue, ReplacesTheKeyInPlaceOrAddsItToItsSectionOrAddsTheSection) {
  const std::vector<std::string> file = {"' mine", "[Window]", "Title=Old", "", "[Keys]", "Stop=F11", "' end"};
  EXPECT_EQ(SetIniValue(file, "Window", "title", "New"),
            (std::vector<std::string>{"' mine", "[Window]", "title=New", "", "[Keys]", "Stop=F11", "' end"}));
  EXPECT_EQ(SetIniValue(file, "window", "Extra", "1"),
            (std::vector<std::string>{"' mine", "[Window]", "Title=Old", "Extra=1", "", "[Keys]", "Stop=F11",
                                      "' end"}));
  EXPECT_EQ(SetIniValue(file, "Lines", "Placement", "1,2,3"),
            (std::vector<std::string>{"' mine", "[Window]", "Title=Old", "", "[Keys]", "Stop=F11", "' end", "",
                                      "[Lines]", "Placement=1,2,3"}));
  EXPECT_EQ(SetIniValue({}, "Lines", "Placement", "1,2,3"), (std::vector<std::string>{"[Lines]", "Placement=1,2,3"}));
}

TEST(SettingsFile, AByteOrderMarkIsNoTextOfTheFirstLineAndIsKeptWhenTheFileIsWritten) {
  testing::TempDir dir;
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    dir.Write("PellamHost.ini", mark + "[Window]\r\nTitle=Jeu\r\n");
    std::string error;
    std::optional<SettingsFile> file = SettingsFile::Read(dir.File("PellamHost.ini"), &error);
    ASSERT_TRUE(file) << error;
    std::vector<std::string> problems;
    EXPECT_EQ(ParseHostSettings(file->lines(), &problems).title, "Jeu");
    ASSERT_TRUE(file->Set("Window", "Title", "Jeu 2", &error)) << error;
    EXPECT_EQ(dir.Read("PellamHost.ini"), mark + "[Window]\r\nTitle=Jeu 2\r\n");
  }
}

TEST(SettingsFile, AMissingFileIsEmptyAndOneThatCannotBeReadIsSaidAndNeverWritten) {
  testing::TempDir dir;
  std::string error;
  std::optional<SettingsFile> missing = SettingsFile::Read(dir.File("PellamHost.ini"), &error);
  ASSERT_TRUE(missing) << error;
  EXPECT_TRUE(missing->lines().empty());
  ASSERT_TRUE(missing->Set("Lines", "Placement", "1,2,3", &error)) << error;
  EXPECT_EQ(dir.Read("PellamHost.ini"), "[Lines]\r\nPlacement=1,2,3\r\n");
  // There, but no file that reads.
  std::filesystem::create_directory(dir.File("Locked.ini"));
  EXPECT_FALSE(SettingsFile::Read(dir.File("Locked.ini"), &error));
  EXPECT_NE(error.find("cannot read " + dir.File("Locked.ini")), std::string::npos) << error;
  EXPECT_NE(error.find("it is a directory"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("Locked.ini")));
}

TEST(Safety, SendsOnlyWhileStartedAndInFrontAndReleasesOnEveryWayOut) {
  Safety s("F9", "F12");
  EXPECT_FALSE(s.MaySend(true));  // starts paused
  Safety::Change c = s.StartPause(false);
  EXPECT_FALSE(c.changed);
  EXPECT_NE(c.say.find("not started"), std::string::npos);
  c = s.StartPause(true);
  EXPECT_TRUE(c.changed && s.running() && s.MaySend(true) && !s.MaySend(false));
  c = s.Foreground(false);
  EXPECT_TRUE(c.changed && c.release && !s.running());
  EXPECT_FALSE(s.Foreground(true).changed);  // back in front: still paused
  s.StartPause(true);
  c = s.StartPause(true);
  EXPECT_TRUE(c.changed && c.release);
  s.StartPause(true);
  c = s.Pause("the library showed a message box");
  EXPECT_TRUE(c.release && c.say == "paused: the library showed a message box");
  c = s.Stop("F12 pressed");
  EXPECT_TRUE(c.changed && c.release && s.stopped());
  EXPECT_FALSE(s.StartPause(true).changed);  // stopped for good
}

}  // namespace
}  // namespace pellam::host
