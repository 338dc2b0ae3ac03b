// A stand-in for the game window, for the host's tests under Wine: a 1024 x
// 768 window that draws information lines where the test chooses, over a
// textured background, and writes down everything it receives.
//
//   standin.exe --script FILE --at X,Y,CELL --log FILE [--title T]
//               [--hold-ms N] [--away-on-hold VK] [--end-key F12]
//   standin.exe --press F9        presses a key (to the window in front) and exits
//   standin.exe --close x         closes every stand-in window
//
// The script comes in segments, each the lines the add-on draws before one
// of the library's orders, and the number of key and button events that
// order sends:
//   segment EVENTS
//   line 0x030609 0x000000 ...
// The lines of a segment are drawn one after the other, each for the hold
// time; the first segment's over and over (its records say the same each
// time) until the host has loaded the library and started, the others once,
// the last line staying. Once the events of a segment's order have all
// arrived, the next segment starts; after the last, the end key is pressed.
// With --away-on-hold, 300 ms after the first key down of that virtual key
// (as a person would, while the key is held) another window of its own comes
// to the front, and a second later the end key is pressed.
//
// The log, one event a line, times in milliseconds since the start:
//   T main keydown vk=5A scan=11     (main: the game window; other: the other one)
//   T main char E9
//   T main raw vk=5A scan=11 up=0    (raw input)
//   T main lbuttondown 512 384
//   T segment 3 | T away | T pressed 7B | T ready
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Segment {
  int events = 0;
  std::vector<std::vector<unsigned>> lines;
};

struct State {
  std::vector<Segment> segments;
  int x = 0, y = 0, cell = 1;
  int hold_ms = 120;
  int away_vk = 0;
  int end_vk = VK_F12;
  std::FILE* log = nullptr;
  HWND main = nullptr, other = nullptr;
  HDC memory = nullptr;
  uint32_t* bits = nullptr;
  DWORD start = 0;
  std::size_t segment = 0;
  std::size_t line = 0;
  DWORD line_since = 0;
  int events = 0;
  bool done = false;
  bool away = false;
  DWORD held_at = 0;  // the key to go away on came down
  DWORD away_at = 0;
} g;

constexpr int kWidth = 1024, kHeight = 768;

void Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::fprintf(g.log, "%lu ", static_cast<unsigned long>(GetTickCount() - g.start));
  std::vfprintf(g.log, format, args);
  std::fputc('\n', g.log);
  std::fflush(g.log);
  va_end(args);
}

void PressKey(WORD vk) {
  INPUT in[2] = {};
  in[0].type = INPUT_KEYBOARD;
  in[0].ki.wVk = vk;
  in[0].ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in[1] = in[0];
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

// A background no line reads in: a gradient with a few lighter specks.
void PaintBackground() {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      auto r = static_cast<uint32_t>(40 + x * 60 / kWidth), gr = static_cast<uint32_t>(50 + y * 50 / kHeight),
           b = static_cast<uint32_t>(70 + (x + y) % 17);
      if ((x * 7 + y * 13) % 97 == 0) r = gr = b = 200;
      g.bits[y * kWidth + x] = (r << 16) | (gr << 8) | b;
    }
  }
}

void DrawLine(const std::vector<unsigned>& colours) {
  for (std::size_t i = 0; i < 25; ++i) {
    for (int dy = 0; dy < g.cell; ++dy) {
      for (int dx = 0; dx < g.cell; ++dx) {
        const int px = g.x + static_cast<int>(i) * g.cell + dx, py = g.y + dy;
        // Cells the line leaves unused show the background's dark grey.
        g.bits[py * kWidth + px] = i < colours.size() ? colours[i] : 0x202020;
      }
    }
  }
  // One copy of the whole bitmap: the host never reads half a line.
  InvalidateRect(g.main, nullptr, FALSE);
  UpdateWindow(g.main);
}

void ShowLine() {
  const Segment& s = g.segments[g.segment];
  if (s.lines.empty()) return;
  DrawLine(s.lines[g.line]);
  g.line_since = GetTickCount();
}

void NextSegment() {
  ++g.segment;
  g.events = 0;
  g.line = 0;
  if (g.segment >= g.segments.size()) {
    g.done = true;
    Log("done");
    PressKey(static_cast<WORD>(g.end_vk));
    Log("pressed %02X", g.end_vk);
    return;
  }
  Log("segment %u", static_cast<unsigned>(g.segment));
  ShowLine();
}

void Tick() {
  const DWORD now = GetTickCount();
  if (g.held_at && now - g.held_at > 300) {
    g.held_at = 0;
    g.away = true;
    ShowWindow(g.other, SW_SHOW);
    SetForegroundWindow(g.other);
    g.away_at = GetTickCount();
    Log("away");
  }
  if (g.away && g.away_at && GetTickCount() - g.away_at > 1000) {
    g.away_at = 0;
    PressKey(static_cast<WORD>(g.end_vk));
    Log("pressed %02X", g.end_vk);
  }
  if (g.done || g.segment >= g.segments.size()) return;
  const Segment& s = g.segments[g.segment];
  if (s.lines.empty() || now - g.line_since < static_cast<DWORD>(g.hold_ms)) return;
  if (g.line + 1 < s.lines.size()) {
    ++g.line;
    ShowLine();
  } else if (g.segment == 0 && g.events == 0) {
    g.line = 0;  // the first segment again, until the host acts
    ShowLine();
  }
}

void Counted() {
  if (g.done || g.segment >= g.segments.size()) return;
  if (++g.events >= g.segments[g.segment].events) NextSegment();
}

const char* Who(HWND h) { return h == g.main ? "main" : "other"; }

LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const bool down = m == WM_KEYDOWN;
      Log("%s %s vk=%02X scan=%02X", Who(h), down ? "keydown" : "keyup", static_cast<unsigned>(w),
          static_cast<unsigned>((l >> 16) & 0xFF));
      if (w >= VK_F1 && w <= VK_F24) return 0;  // the host's hot keys, not its orders
      if (h == g.main) Counted();
      if (down && g.away_vk && static_cast<int>(w) == g.away_vk && !g.away && !g.held_at) g.held_at = GetTickCount();
      return 0;
    }
    case WM_CHAR: Log("%s char %02X", Who(h), static_cast<unsigned>(w)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      const char* what = m == WM_LBUTTONDOWN   ? "lbuttondown"
                         : m == WM_LBUTTONUP   ? "lbuttonup"
                         : m == WM_RBUTTONDOWN ? "rbuttondown"
                                               : "rbuttonup";
      Log("%s %s %d %d", Who(h), what, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
      if (h == g.main) Counted();
      return 0;
    }
    case WM_INPUT: {
      RAWINPUT raw;
      UINT size = sizeof raw;
      if (GetRawInputData(reinterpret_cast<HRAWINPUT>(l), RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER)) != UINT(-1) &&
          raw.header.dwType == RIM_TYPEKEYBOARD) {
        Log("%s raw vk=%02X scan=%02X up=%d", Who(h), raw.data.keyboard.VKey, raw.data.keyboard.MakeCode,
            (raw.data.keyboard.Flags & RI_KEY_BREAK) ? 1 : 0);
      }
      break;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (h == g.main) BitBlt(dc, 0, 0, kWidth, kHeight, g.memory, 0, 0, SRCCOPY);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_TIMER: Tick(); return 0;
    case WM_CLOSE:
      DestroyWindow(g.other);
      DestroyWindow(g.main);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

bool ReadScript(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return false;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, f)) {
    std::string text(buffer);
    if (text.rfind("segment ", 0) == 0) {
      g.segments.push_back({std::atoi(text.c_str() + 8), {}});
    } else if (text.rfind("line", 0) == 0 && !g.segments.empty()) {
      std::vector<unsigned> colours;
      char* at = buffer + 4;
      while (true) {
        char* end = nullptr;
        const unsigned long c = std::strtoul(at, &end, 0);
        if (end == at) break;
        colours.push_back(static_cast<unsigned>(c));
        at = end;
      }
      g.segments.back().lines.push_back(colours);
    }
  }
  std::fclose(f);
  return !g.segments.empty();
}

int FunctionKey(const char* name) { return VK_F1 + std::atoi(name + 1) - 1; }

}  // namespace

int main(int argc, char** argv) {
  const char* script = nullptr;
  const char* log = "standin.log";
  const char* title = "Stand-in game";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--press") {
      PressKey(static_cast<WORD>(FunctionKey(value)));
      return 0;
    }
    if (option == "--close") {
      while (HWND w = FindWindowW(L"PellamStandIn", nullptr)) {
        SendMessageW(w, WM_CLOSE, 0, 0);
        DestroyWindow(w);
        Sleep(50);
        if (IsWindow(w)) return 1;
      }
      return 0;
    }
    if (option == "--script") script = value;
    else if (option == "--at") std::sscanf(value, "%d,%d,%d", &g.x, &g.y, &g.cell);
    else if (option == "--log") log = value;
    else if (option == "--title") title = value;
    else if (option == "--hold-ms") g.hold_ms = std::atoi(value);
    else if (option == "--away-on-hold") g.away_vk = static_cast<int>(std::strtol(value, nullptr, 0));
    else if (option == "--end-key") g.end_vk = FunctionKey(value);
  }
  g.log = std::fopen(log, "wb");
  if (!g.log || !script || !ReadScript(script)) {
    std::fprintf(stderr, "standin: needs --script FILE with segments, and a writable --log\n");
    return 2;
  }
  g.start = GetTickCount();

  WNDCLASSW wc = {};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PellamStandIn";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  RECT r = {0, 0, kWidth, kHeight};
  AdjustWindowRect(&r, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE);
  wchar_t wide[256] = {};
  MultiByteToWideChar(CP_UTF8, 0, title, -1, wide, 256);
  g.main = CreateWindowW(L"PellamStandIn", wide, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  g.other = CreateWindowW(L"PellamStandIn", L"Another program", WS_OVERLAPPEDWINDOW, 300, 300, 320, 200, nullptr,
                          nullptr, wc.hInstance, nullptr);

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  g.memory = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  SelectObject(g.memory, bitmap);
  g.bits = static_cast<uint32_t*>(bits);
  PaintBackground();

  RAWINPUTDEVICE keyboard = {1, 6, 0, g.main};
  RegisterRawInputDevices(&keyboard, 1, sizeof keyboard);
  ShowWindow(g.main, SW_SHOW);
  SetForegroundWindow(g.main);
  SetFocus(g.main);
  ShowLine();
  SetTimer(g.main, 1, 10, nullptr);
  Log("ready");

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
