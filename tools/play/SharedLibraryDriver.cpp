// A built library driven only through its five exports, on the real clock,
// as the host program drives it. The library reads ./Params.ini while it
// loads, so the runner has made the scratch directory current before Start.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "play/Driver.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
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
    handle_ = ::LoadLibraryA(path.c_str());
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
  explicit SharedLibraryDriver(const std::string& path) : path_(fs::absolute(path).string()) {
    if (!fs::exists(path_)) throw std::runtime_error("no library at " + path_);
  }

  void Start() override { Load(path_); }

  void Restart() override {
    // A library stays loaded once loaded; a copy under another name is a new
    // module with its own instance, whose start-up runs as the first did.
    ++restarts_;
    const fs::path copy = fs::current_path() / ("pellam-restart-" + std::to_string(restarts_) + fs::path(path_).extension().string());
    fs::copy_file(path_, copy, fs::copy_options::overwrite_existing);
    Load(copy.string());
  }

  void SaisieInfo(int32_t value) override { saisie_(value); }
  std::string Ordre() override { return Text(ordre_()); }
  std::string Tooltip() override { return Text(tooltip_()); }
  void RegisterPathPoint() override { register_(); }
  void SavePathTree() override { save_(); }

  void Wait(int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  std::vector<std::string> TakeMessageBoxes() override { return {}; }

 private:
  static std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

  void Load(const std::string& path) {
    modules_.push_back(std::make_unique<LoadedModule>(path));
    const LoadedModule& m = *modules_.back();
    tooltip_ = As<TextFn>(m.Symbol("Tooltip"));
    save_ = As<VoidFn>(m.Symbol("SavePathTree"));
    register_ = As<VoidFn>(m.Symbol("RegisterPathPoint"));
    ordre_ = As<TextFn>(m.Symbol("Ordre"));
    saisie_ = As<SaisieFn>(m.Symbol("SaisieInfo"));
  }

  std::string path_;
  int restarts_ = 0;
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  TextFn tooltip_ = nullptr;
  VoidFn save_ = nullptr;
  VoidFn register_ = nullptr;
  TextFn ordre_ = nullptr;
  SaisieFn saisie_ = nullptr;
};

}  // namespace

std::unique_ptr<Driver> MakeSharedLibraryDriver(const std::string& path) {
  return std::make_unique<SharedLibraryDriver>(path);
}

}  // namespace pellam::play
