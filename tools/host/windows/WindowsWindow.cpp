#include "host/windows/WindowsWindow.h"

#include <algorithm>

#include "pellam/WideText.h"

namespace pellam::host::windows {

namespace {

struct Search {
  std::wstring title;
  std::wstring console_title;  // empty: no console
  std::vector<TitledWindow> exact, containing;
};

std::wstring ConsoleTitle() {
  std::wstring title(1024, L'\0');
  title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size())));
  return title;
}

// The host's own windows are never the game's: its console's title holds
// the command line, and so the title given to --window. A terminal that
// shows the console in a window of its own process takes its title.
bool Ours(HWND hwnd, const std::wstring& title, const Search& s) {
  if (hwnd == GetConsoleWindow() || (!s.console_title.empty() && title == s.console_title)) return true;
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process == GetCurrentProcessId();
}

BOOL CALLBACK Visit(HWND hwnd, LPARAM data) {
  auto& s = *reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(hwnd)) return TRUE;
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return TRUE;
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  title.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, title.data(), length + 1)));
  if (Ours(hwnd, title, s)) return TRUE;
  if (title == s.title) s.exact.push_back({hwnd, title});
  else if (title.find(s.title) != std::wstring::npos) s.containing.push_back({hwnd, title});
  return TRUE;
}
}  // namespace

std::string Cp1252Of(const std::wstring& text) { return cli::NarrowFromWide(1252, text); }

std::vector<TitledWindow> WindowsTitled(const std::wstring& title) {
  Search s{title, ConsoleTitle(), {}, {}};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
  return s.exact.empty() ? s.containing : s.exact;
}

int DisplayBitsPerPixel() {
  HDC screen = GetDC(nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return bits;
}

WindowsWindow::WindowsWindow(HWND hwnd, bool from_screen) : hwnd_(hwnd), from_screen_(from_screen) {}

WindowsWindow::~WindowsWindow() {
  if (memory_) {
    SelectObject(memory_, old_);
    DeleteDC(memory_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

bool WindowsWindow::Exists() { return IsWindow(hwnd_) != FALSE; }

bool WindowsWindow::InFront() { return GetForegroundWindow() == hwnd_ && !IsIconic(hwnd_); }

ClientSize WindowsWindow::Size() {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return {std::max<int32_t>(1, r.right - r.left), std::max<int32_t>(1, r.bottom - r.top)};
}

bool WindowsWindow::Capture(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (IsIconic(hwnd_) || width <= 0 || height <= 0) return false;
  HDC source = from_screen_ ? GetDC(nullptr) : GetDC(hwnd_);
  if (!source) return false;
  if (width != width_ || height != height_) {
    if (memory_) {
      SelectObject(memory_, old_);
      DeleteDC(memory_);
      memory_ = nullptr;
    }
    if (bitmap_) DeleteObject(bitmap_);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    memory_ = CreateCompatibleDC(source);
    if (!bitmap_ || !memory_) {
      ReleaseDC(from_screen_ ? nullptr : hwnd_, source);
      width_ = height_ = 0;
      return false;
    }
    old_ = SelectObject(memory_, bitmap_);
    bits_ = static_cast<uint32_t*>(bits);
    width_ = width;
    height_ = height;
  }
  POINT at{x, y};
  if (from_screen_) ClientToScreen(hwnd_, &at);
  const BOOL copied = BitBlt(memory_, 0, 0, width, height, source, at.x, at.y, SRCCOPY);
  ReleaseDC(from_screen_ ? nullptr : hwnd_, source);
  GdiFlush();
  return copied != FALSE;
}

std::optional<std::vector<int32_t>> WindowsWindow::ReadCells(const Placement& p) {
  const CaptureRow row = RowOf(p);
  if (!Capture(row.x, row.y, row.width, 1)) return std::nullopt;
  // A DIB pixel is 0x00RRGGBB as a 32-bit number: the library's colour.
  return CellColours(std::span<const uint32_t>(bits_, static_cast<std::size_t>(row.width)), p.cell);
}

std::optional<Image> WindowsWindow::CaptureClient() {
  const ClientSize size = Size();
  if (!Capture(0, 0, size.width, size.height)) return std::nullopt;
  Image img;
  img.width = size.width;
  img.height = size.height;
  img.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = bits_[i] & 0xFFFFFF;
  return img;
}

}  // namespace pellam::host::windows
