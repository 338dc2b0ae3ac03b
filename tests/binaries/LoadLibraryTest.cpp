// libpellam.so as a host uses it: loaded with dlopen from a directory that
// holds Params.ini and the example files (the load-time start-up reads
// ./Params.ini), then driven through its five exports on the real clock.
//
//   pellam_binaries_load LIBRARY EXAMPLES_DIR
//
// The program makes a scratch directory, copies the example files into it (the
// library's files, not the session scripts beside them), moves
// into it and only then loads the library, so it runs as a process of its
// own. Message boxes on Linux are lines on standard error; the tests catch
// them by sending standard error to a file around the calls they watch.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TextFn = const char* (*)();
using VoidFn = void (*)();
using IntFn = void (*)(int32_t);

struct Library {
  void* handle = nullptr;
  TextFn Tooltip = nullptr;
  VoidFn SavePathTree = nullptr;
  VoidFn RegisterPathPoint = nullptr;
  TextFn Ordre = nullptr;
  IntFn SaisieInfo = nullptr;
};

Library g_lib;
fs::path g_scratch;
std::string g_startup_errors;   // standard error during the load
std::string g_startup_tooltip;  // the first Tooltip after the load

const std::string kTwelveSpaces(12, ' ');
// "Zone non chargée : path tree non chargé" in Windows-1252, length-prefixed.
const std::string kNoZoneTooltip = std::string("39 Zone non charg\xE9") + "e : path tree non charg\xE9" + kTwelveSpaces;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of a log file written with CR LF.
std::vector<std::string> ReadLines(const fs::path& path) {
  const std::string bytes = ReadBytes(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const auto& line : lines) {
    if (line == wanted) return true;
  }
  return false;
}

// Runs `work` with standard error sent to a file and returns what it wrote.
template <class Work>
std::string CaptureStderr(Work&& work) {
  const fs::path file = g_scratch / "stderr.capture";
  std::fflush(stderr);
  const int saved = dup(2);
  std::FILE* sink = std::fopen(file.c_str(), "wb");
  if (saved < 0 || sink == nullptr) {
    ADD_FAILURE() << "cannot redirect standard error";
    work();
    return std::string();
  }
  dup2(fileno(sink), 2);
  work();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(sink);
  std::string text = ReadBytes(file);
  fs::remove(file);
  return text;
}

void FeedLine(const std::vector<int32_t>& colours) {
  for (int32_t c : colours) g_lib.SaisieInfo(c);
  g_lib.SaisieInfo(-1);
}

TEST(LoadedLibrary, StartsFromTheSamplesWithoutAnyReport) {
  EXPECT_EQ(g_startup_errors, "") << "a message box was raised while loading";
  // A fresh journal: this run's dated separator and nothing else.
  const auto journal = ReadLines(g_scratch / "Trace2.txt");
  ASSERT_EQ(journal.size(), 1u) << ReadBytes(g_scratch / "Trace2.txt");
  const std::string separator(59, '-');
  ASSERT_GT(journal[0].size(), separator.size() + 1);
  EXPECT_EQ(journal[0].substr(journal[0].size() - separator.size() - 1), " " + separator);
  // The start-up's trace is on disk once the load has returned.
  EXPECT_FALSE(ReadLines(g_scratch / "Trace.txt").empty());
}

TEST(LoadedLibrary, TooltipRightAfterStartUpIsDeliveredOnce) {
  // The message of the path tree's load, which found no zone yet.
  EXPECT_EQ(g_startup_tooltip, kNoZoneTooltip);
  EXPECT_EQ(std::string(g_lib.Tooltip()), kTwelveSpaces);
  EXPECT_EQ(ReadLines(g_scratch / "Trace.txt").back(), "Tooltip");
}

TEST(LoadedLibrary, OrdreIsTheEmptyOrderWhileNoDataCame) {
  const char* order = g_lib.Ordre();
  ASSERT_NE(order, nullptr);
  EXPECT_STREQ(order, "06abcdef");
  // The trace file holds the call's lines as soon as it returns.
  EXPECT_EQ(ReadLines(g_scratch / "Trace.txt").back(), "Ordre vide");
  // The text stays readable until the next Ordre, whatever else is called.
  const std::string copy = order;
  g_lib.Tooltip();
  g_lib.SaisieInfo(-1);
  EXPECT_EQ(std::string(order), copy);
  EXPECT_STREQ(g_lib.Ordre(), "06abcdef");
}

TEST(LoadedLibrary, SaisieInfoTakesALineAndItsEndMark) {
  FeedLine({0x030303, 0x040506, 0x102030, 0xFFFFFF, 0x000000, 0x7F7F7F});
  EXPECT_TRUE(Contains(ReadLines(g_scratch / "Trace.txt"), "traitement saisie info"));
  EXPECT_STREQ(g_lib.Ordre(), "06abcdef");
}

TEST(LoadedLibrary, TwentySixthValueRaisesTheOverflowBoxAndIsDropped) {
  const std::string shown = CaptureStderr([] {
    for (int i = 0; i < 26; ++i) g_lib.SaisieInfo(0x0A0B0C);
  });
  // The box's text arrives converted to UTF-8, on one line.
  EXPECT_NE(shown.find("Erreur : essai ajout données à tableau complet\n"), std::string::npos) << shown;
  const std::string after_end = CaptureStderr([] { g_lib.SaisieInfo(-1); });
  EXPECT_EQ(after_end.find("tableau complet"), std::string::npos) << after_end;
  // The buffer is empty again: a full line fits without a box.
  const std::string again = CaptureStderr([] {
    for (int i = 0; i < 25; ++i) g_lib.SaisieInfo(0x0A0B0C);
    g_lib.SaisieInfo(-1);
  });
  EXPECT_EQ(again.find("tableau complet"), std::string::npos) << again;
}

TEST(LoadedLibrary, PathRecordingWithoutAZoneChangesNoFile) {
  const std::string before = ReadBytes(g_scratch / "PathFile1.txt");
  g_lib.RegisterPathPoint();
  EXPECT_EQ(std::string(g_lib.Tooltip()),
            std::string("38 Erreur : Nom de zone pas encore d\xE9") + "fini" + kTwelveSpaces);
  const std::string shown = CaptureStderr([] { g_lib.SavePathTree(); });
  EXPECT_EQ(shown, "Pellam: Erreur : zone non chargée, sauvegarde impossible\n");
  EXPECT_EQ(ReadBytes(g_scratch / "PathFile1.txt"), before);
  for (const auto& entry : fs::directory_iterator(g_scratch)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("PathFile", 0) == 0) {
      EXPECT_EQ(name, "PathFile1.txt") << "written without a zone";
    }
  }
  EXPECT_STREQ(g_lib.Ordre(), "06abcdef");
}

template <class Fn>
Fn Resolve(void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "%s is not exported: %s\n", name, dlerror());
    std::exit(1);
  }
  return reinterpret_cast<Fn>(symbol);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LIBRARY EXAMPLES_DIR\n", argv[0]);
    return 2;
  }
  const fs::path library = fs::absolute(argv[1]);
  const fs::path examples = fs::absolute(argv[2]);

  std::string pattern = (fs::temp_directory_path() / "pellam-load.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  g_scratch = pattern;
  for (const auto& entry : fs::directory_iterator(examples)) {
    const fs::path ext = entry.path().extension();
    if (entry.is_regular_file() && ext != ".session" && ext != ".expected") {
      fs::copy_file(entry.path(), g_scratch / entry.path().filename());
    }
  }
  if (chdir(g_scratch.c_str()) != 0) {
    std::perror("chdir");
    return 1;
  }

  g_startup_errors = CaptureStderr([&] { g_lib.handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL); });
  if (g_lib.handle == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", library.c_str(), dlerror());
    return 1;
  }
  g_lib.Tooltip = Resolve<TextFn>(g_lib.handle, "Tooltip");
  g_lib.SavePathTree = Resolve<VoidFn>(g_lib.handle, "SavePathTree");
  g_lib.RegisterPathPoint = Resolve<VoidFn>(g_lib.handle, "RegisterPathPoint");
  g_lib.Ordre = Resolve<TextFn>(g_lib.handle, "Ordre");
  g_lib.SaisieInfo = Resolve<IntFn>(g_lib.handle, "SaisieInfo");
  g_startup_tooltip = g_lib.Tooltip();

  const int status = RUN_ALL_TESTS();
  // The library stays loaded: nothing of it runs at unload, and the process ends here.
  std::error_code ignored;
  if (status == 0) {
    fs::remove_all(g_scratch, ignored);
  } else {
    std::fprintf(stderr, "scratch directory kept: %s\n", g_scratch.c_str());
  }
  return status;
}
