// The shared library's boundary: the one engine made at load, and the five
// exported functions. Nothing here is destroyed at unload: the instance lives
// until the process ends, so nothing traces, writes or frees then.
#include <cstdint>
#include <new>

#include "engine/Engine.h"
#include "host/Exports.h"
#include "host/Startup.h"
#include "platform/StdPlatform.h"

#ifdef _WIN32
#include <windows.h>
#define PELLAM_EXPORT extern "C"
#define PELLAM_CALL __stdcall
#else
#define PELLAM_EXPORT extern "C" __attribute__((visibility("default")))
#define PELLAM_CALL
#endif

namespace {

pellam::Engine* g_engine = nullptr;
const char kTwelveSpaces[] = "            ";

void StartLibrary() noexcept {
  try {
    auto* platform = new pellam::StdPlatform();
    g_engine = new pellam::Engine(*platform);
    pellam::RunStartup(*g_engine);
  } catch (...) {
    // Start-up reports its own failures; whatever is left, the exports run on.
  }
}

}  // namespace

#ifdef _WIN32
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) StartLibrary();
  return TRUE;
}
#else
__attribute__((constructor)) static void PellamOnLoad() { StartLibrary(); }
#endif

PELLAM_EXPORT const char* PELLAM_CALL Tooltip() {
  return g_engine ? pellam::boundary::Tooltip(*g_engine) : kTwelveSpaces;
}

PELLAM_EXPORT void PELLAM_CALL SavePathTree() {
  if (g_engine) pellam::boundary::SavePathTree(*g_engine);
}

PELLAM_EXPORT void PELLAM_CALL RegisterPathPoint() {
  if (g_engine) pellam::boundary::RegisterPathPoint(*g_engine);
}

PELLAM_EXPORT const char* PELLAM_CALL Ordre() {
  return g_engine ? pellam::boundary::Ordre(*g_engine) : pellam::boundary::kEmptyOrder;
}

PELLAM_EXPORT void PELLAM_CALL SaisieInfo(int32_t value) {
  if (g_engine) pellam::boundary::SaisieInfo(*g_engine, value);
}
