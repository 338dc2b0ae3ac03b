// A built library driven only through its five exports, on the real clock,
// as the host program drives it. The library reads ./Params.ini while it
// loads, so the runner has made the scratch directory current before Start.
//
// Its message boxes are caught, never shown: on Linux the library writes each
// as a line "Pellam: <text>" on standard error, which is read back around
// every call; on Windows MessageBoxA is redirected to a recorder before the
// library loads.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "pellam/Files.h"
#include "platform/Platform.h"
#include "play/Driver.h"
#include "play/Texts.h"

#ifdef _WIN32
#include <windows.h>

#include "pellam/WideText.h"
#include "play/WindowsMessageBoxes.h"
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace pellam::play {
namespace {

namespace fs = std::filesystem;

// Loading a file and finding its symbols, kept apart so that the rest of the
// driver is the same on every system.
class LoadedModule {
 public:
  explicit LoadedModule(const std::string& path) {
#ifdef _WIN32
    handle_ = ::LoadLibraryW(cli::WideFromUtf8(path).c_str());
    if (!handle_) throw std::runtime_error("cannot load " + path + " (error " + std::to_string(::GetLastError()) + ")");
#else
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = ::dlerror();
      throw std::runtime_error("cannot load " + path + ": " + (why ? why : "unknown error"));
    }
#endif
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  // The library is never unloaded: its instance lives until the process ends,
  // as it does under the real host.

  void* Symbol(const char* name) const {
#ifdef _WIN32
    void* symbol = reinterpret_cast<void*>(::GetProcAddress(handle_, name));
#else
    void* symbol = ::dlsym(handle_, name);
#endif
    if (!symbol) throw std::runtime_error(std::string("the library does not export ") + name);
    return symbol;
  }

 private:
#ifdef _WIN32
  HMODULE handle_ = nullptr;
#else
  void* handle_ = nullptr;
#endif
};

#ifdef _WIN32
// Boxes go to the recorder from the first load on, unless they are to be shown.
class BoxCatcher {
 public:
  explicit BoxCatcher(LibraryBoxes boxes) {
    if (boxes == LibraryBoxes::kShow) return;
    if (!windows::RecordMessageBoxes()) throw std::runtime_error("cannot catch the library's message boxes");
  }
  void Around(const std::function<void()>& call) { call(); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(windows::RecordedMessageBoxes());
    return out;
  }
};
#else
// Standard error goes to a file of its own during each call; its "Pellam: "
// lines are the boxes, anything else is passed on to the real standard error.
class BoxCatcher {
 public:
  explicit BoxCatcher(LibraryBoxes) : file_(std::tmpfile()) {
    if (!file_)
      throw std::runtime_error(std::string("cannot catch the library's message boxes: ") + std::strerror(errno));
  }
  ~BoxCatcher() { std::fclose(file_); }
  BoxCatcher(const BoxCatcher&) = delete;
  BoxCatcher& operator=(const BoxCatcher&) = delete;

  void Around(const std::function<void()>& call) {
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(file_), STDERR_FILENO);
    try {
      call();
    } catch (...) {
      Restore(saved);
      throw;
    }
    Restore(saved);
    Collect();
  }

  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(boxes_);
    return out;
  }

 private:
  static void Restore(int saved) {
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }

  void Collect() {
    const int fd = ::fileno(file_);
    std::string text;
    ::lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    if (text.empty()) return;
    ::lseek(fd, 0, SEEK_SET);
    if (::ftruncate(fd, 0) != 0) {
      // The next call reads this text again from the start: nothing is lost,
      // though its boxes are shown a second time.
    }
    constexpr std::string_view kBox = "Pellam: ";
    std::string other;
    for (const std::string& line : SplitLines(text)) {
      if (line.starts_with(kBox)) {
        // The library wrote the box in UTF-8; the boxes travel as its own bytes.
        const std::string shown = line.substr(kBox.size());
        boxes_.push_back(Utf8ToCp1252(shown).value_or(shown));
      } else {
        other += line + "\n";
      }
    }
    if (!other.empty()) std::fwrite(other.data(), 1, other.size(), stderr);
  }

  std::FILE* file_;
  std::vector<std::string> boxes_;
};
#endif

#ifdef _WIN32
#define PELLAM_HOST_CALL __stdcall
#else
#define PELLAM_HOST_CALL
#endif

using TextFn = const char*(PELLAM_HOST_CALL*)();
using VoidFn = void(PELLAM_HOST_CALL*)();
using SaisieFn = void(PELLAM_HOST_CALL*)(int32_t);

template <class Fn>
Fn As(void* symbol) {
  Fn fn;
  static_assert(sizeof fn == sizeof symbol);
  std::memcpy(&fn, &symbol, sizeof fn);
  return fn;
}

class SharedLibraryDriver : public Driver {
 public:
  SharedLibraryDriver(const std::string& path, LibraryBoxes boxes) : path_(cli::ResolvedPath(path)), boxes_(boxes) {
    std::error_code ec;
    if (!cli::Exists(path_)) {
      // In a build directory, the library is its target `pellam`; elsewhere the
      // path is simply wrong and no build command would help.
      const fs::path dir = cli::PathOf(path_).parent_path();
      const bool in_build = fs::exists(dir / "build.ninja", ec);
      throw std::runtime_error("no library at " + path_ +
                               (in_build ? " (build it first: ninja -C " + cli::NameOf(dir) + " pellam)" : ""));
    }
    if (cli::IsDirectory(path_)) throw std::runtime_error(path_ + " is a directory, not a library");
  }

  void Start() override { Load(path_); }

  void Restart() override {
    // A library stays loaded once loaded; a copy under another name is a new
    // module with its own instance, whose start-up runs as the first did.
    ++restarts_;
    const fs::path original = cli::PathOf(path_);
    const fs::path copy = fs::current_path() / cli::PathOf("pellam-restart-" + std::to_string(restarts_) +
                                                           cli::NameOf(original.extension()));
    fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
    Load(cli::NameOf(copy));
  }

  void SaisieInfo(int32_t value) override {
    boxes_.Around([&] { saisie_(value); });
  }
  // The same calls, with the boxes caught around the line as a whole: the
  // catching costs more than the calls.
  void SaisieLine(const std::vector<int32_t>& colours) override {
    boxes_.Around([&] {
      for (const int32_t colour : colours) saisie_(colour);
      saisie_(-1);
    });
  }
  std::string Ordre() override { return TextOf(ordre_); }
  std::string Tooltip() override { return TextOf(tooltip_); }
  void RegisterPathPoint() override {
    boxes_.Around([&] { register_(); });
  }
  void SavePathTree() override {
    boxes_.Around([&] { save_(); });
  }

  void Wait(int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  bool RealTime() const override { return true; }

  std::vector<std::string> TakeMessageBoxes() override { return boxes_.Take(); }

 private:
  std::string TextOf(TextFn fn) {
    const char* text = nullptr;
    boxes_.Around([&] { text = fn(); });
    return text ? std::string(text) : std::string();
  }

  void Load(const std::string& path) {
    // The start-up runs inside the load and may raise boxes.
    boxes_.Around([&] { modules_.push_back(std::make_unique<LoadedModule>(path)); });
    const LoadedModule& m = *modules_.back();
    tooltip_ = As<TextFn>(m.Symbol("Tooltip"));
    save_ = As<VoidFn>(m.Symbol("SavePathTree"));
    register_ = As<VoidFn>(m.Symbol("RegisterPathPoint"));
    ordre_ = As<TextFn>(m.Symbol("Ordre"));
    saisie_ = As<SaisieFn>(m.Symbol("SaisieInfo"));
  }

  std::string path_;
  int restarts_ = 0;
  BoxCatcher boxes_;
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  TextFn tooltip_ = nullptr;
  VoidFn save_ = nullptr;
  VoidFn register_ = nullptr;
  TextFn ordre_ = nullptr;
  SaisieFn saisie_ = nullptr;
};

}  // namespace

std::unique_ptr<Driver> MakeSharedLibraryDriver(const std::string& path, LibraryBoxes boxes) {
  return std::make_unique<SharedLibraryDriver>(path, boxes);
}

}  // namespace pellam::play
