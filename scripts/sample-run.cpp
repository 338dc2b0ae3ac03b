// Loads libpellam.so in the current directory (which holds Params.ini and the
// files it names) and prints what each export returns, the way a host would
// drive it: the status text after start-up, an order, one information line,
// path recording, then the log files the library wrote.
//
//   pellam-sample-run /path/to/libpellam.so
//
// The library's texts are Windows-1252; they are shown here in UTF-8.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using TextFn = const char* (*)();
using VoidFn = void (*)();
using IntFn = void (*)(int32_t);

// Windows-1252 to UTF-8, for the terminal.
std::string ToUtf8(const std::string& text) {
  // Indexed by byte minus 0x80, so it covers 0x80 to 0x9F, where Windows-1252 departs from
  // Latin-1. The five bytes without a character become U+FFFD.
  static const char16_t kHigh[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::string out;
  for (char byte : text) {
    // Plain char may be signed; without this cast 0xE9 would turn negative and miss the range
    // tests below.
    const auto c = static_cast<unsigned char>(byte);
    char32_t u = c;
    // Outside this range the byte value already is the code point.
    if (c >= 0x80 && c < 0xA0) u = kHigh[c - 0x80];
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      // Two bytes: 0xE9 gives 0xC3 0xA9.
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      // Three bytes: 0x80 maps to U+20AC and gives 0xE2 0x82 0xAC. No longer form is needed, as
      // every value in the table fits in 16 bits.
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

// The null test comes first because building a std::string from a null pointer is undefined.
std::string Quoted(const char* text) { return text ? "\"" + ToUtf8(text) + "\"" : "(null)"; }

// Splits on CR LF only, so a lone LF stays inside its line. A file that cannot be opened reads as
// empty and gives no lines.
std::vector<std::string> FileLines(const char* name) {
  std::ifstream in(name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    // An unterminated last line is kept; start then passes the end and stops the loop. A file
    // ending in CR LF gets no extra empty line.
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void ShowFile(const char* name, std::size_t last) {
  const auto lines = FileLines(name);
  std::printf("\n%s: %zu lines%s\n", name, lines.size(), lines.size() > last ? ", the last ones:" : "");
  // The sizes are unsigned: 3 lines with last = 5 would wrap around without this test, and the
  // loop would print nothing.
  const std::size_t from = lines.size() > last ? lines.size() - last : 0;
  for (std::size_t i = from; i < lines.size(); ++i) std::printf("  %s\n", ToUtf8(lines[i]).c_str());
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 when the library or an export cannot be found, 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  std::printf("loading %s (start-up reads ./Params.ini)\n", argv[1]);
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "cannot load: %s\n", dlerror());
    return 1;
  }
  auto tooltip = reinterpret_cast<TextFn>(dlsym(lib, "Tooltip"));
  auto save_path_tree = reinterpret_cast<VoidFn>(dlsym(lib, "SavePathTree"));
  auto register_path_point = reinterpret_cast<VoidFn>(dlsym(lib, "RegisterPathPoint"));
  auto ordre = reinterpret_cast<TextFn>(dlsym(lib, "Ordre"));
  auto saisie_info = reinterpret_cast<IntFn>(dlsym(lib, "SaisieInfo"));
  // All five pointers are tested before the first call, since calling a null one would crash.
  if (!tooltip || !save_path_tree || !register_path_point || !ordre || !saisie_info) {
    std::fprintf(stderr, "an export is missing\n");
    return 1;
  }

  std::printf("Tooltip()           -> %s\n", Quoted(tooltip()).c_str());
  std::printf("Tooltip()           -> %s\n", Quoted(tooltip()).c_str());
  std::printf("Ordre()             -> %s\n", Quoted(ordre()).c_str());
  const int32_t line[] = {0x030303, 0x040506, 0x102030, 0xFFFFFF, 0x000000, 0x7F7F7F};
  // Each colour fits in 24 bits, so none can equal the -1 sent after them.
  for (int32_t colour : line) saisie_info(colour);
  saisie_info(-1);
  std::printf("SaisieInfo x 6, -1  (one line of colours, not a valid record)\n");
  std::printf("Ordre()             -> %s\n", Quoted(ordre()).c_str());
  // Flushed before the call, so the lines so far are out even if the library crashes in it.
  std::fflush(stdout);
  register_path_point();
  std::printf("RegisterPathPoint()\n");
  std::printf("Tooltip()           -> %s\n", Quoted(tooltip()).c_str());
  std::fflush(stdout);
  save_path_tree();
  std::printf("SavePathTree()\n");
  std::printf("Tooltip()           -> %s\n", Quoted(tooltip()).c_str());

  ShowFile("Trace2.txt", 5);
  ShowFile("Mess.txt", 5);
  ShowFile("Trace.txt", 12);
  return 0;
}
