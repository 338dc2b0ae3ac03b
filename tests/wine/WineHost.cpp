// A small 32-bit host that loads Pellam.dll the way the game's host does and
// checks the calling interface: the five exports resolved by ordinal, the
// stack left balanced by every call (SaisieInfo removes its 4-byte argument),
// the framing of Ordre and the tooltip right after start-up.
//
// Run it in a directory holding Params.ini and the files it names; the DLL is
// loaded from that directory (the path may be given as the first argument).
// Prints one line per check and "N passed, N failed" at the end; the exit
// code is 0 only when every check passed.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "WineChecks.h"
#include "play/WindowsMessageBoxes.h"

namespace {

using pellam::wine::Check;
using pellam::wine::Finish;

// Message boxes the library raised, recorded instead of shown.
std::vector<std::string>& g_boxes = pellam::windows::RecordedMessageBoxes();

std::string Boxes() {
  std::string all;
  for (const auto& box : g_boxes) all += (all.empty() ? "" : " | ") + box;
  return all;
}

// The text with bytes outside printable ASCII shown as \xNN, and quoted.
std::string Shown(const char* text) {
  if (text == nullptr) return "(null)";
  std::string out = "\"";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p >= 0x20 && *p < 0x7F && *p != '"' && *p != '\\') {
      out.push_back(static_cast<char>(*p));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", *p);
      out += hex;
    }
  }
  return out + "\"";
}

// Calls a function that takes no argument and returns a 32-bit value in EAX,
// and measures how far the stack pointer moved across the call (0 when the
// function returns with the stack as it found it). The stack pointer is put
// back whatever the callee did, so a wrong convention is reported, not fatal.
uint32_t CallNoArg(FARPROC fn, int32_t* esp_moved) {
  uint32_t result;
  int32_t moved;
  __asm__ volatile("movl %%esp, %%esi\n\t"
                   "call *%2\n\t"
                   "movl %%esp, %1\n\t"
                   "subl %%esi, %1\n\t"
                   "movl %%esi, %%esp\n\t"
                   : "=a"(result), "=&D"(moved)
                   : "b"(fn)
                   : "esi", "ecx", "edx", "memory", "cc");
  *esp_moved = moved;
  return result;
}

// Pushes one 32-bit argument and calls the function, as a stdcall caller
// does: it leaves the cleaning of the argument to the callee. The result is
// the stack pointer's move across push and call: 0 when the callee removed
// its argument, -4 when it left it for the caller.
int32_t CallOneArg(FARPROC fn, int32_t value) {
  int32_t moved;
  __asm__ volatile("movl %%esp, %%esi\n\t"
                   "pushl %1\n\t"
                   "call *%2\n\t"
                   "movl %%esp, %0\n\t"
                   "subl %%esi, %0\n\t"
                   "movl %%esi, %%esp\n\t"
                   : "=&D"(moved), "+c"(value)
                   : "b"(fn)
                   : "esi", "eax", "edx", "memory", "cc");
  return moved;
}

// Calls an export that takes no argument and checks it left the stack balanced.
uint32_t CallChecked(FARPROC fn, const char* name) {
  int32_t moved = 0;
  const uint32_t result = CallNoArg(fn, &moved);
  Check(moved == 0, (std::string(name) + " leaves the stack balanced").c_str(),
        "stack pointer moved by " + std::to_string(moved));
  return result;
}

const char* CallText(FARPROC fn, const char* name) {
  return reinterpret_cast<const char*>(static_cast<uintptr_t>(CallChecked(fn, name)));
}

void CallVoid(FARPROC fn, const char* name) { CallChecked(fn, name); }

// An order as the host receives it: two digits giving the length of what
// follows (capped at 99), the order, then "abcdef".
bool FramingOk(const char* text) {
  if (text == nullptr) return false;
  const std::size_t n = std::strlen(text);
  if (n < 8 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return false;
  const std::size_t declared = static_cast<std::size_t>((text[0] - '0') * 10 + (text[1] - '0'));
  const std::size_t body = n - 2;
  if (declared != (body > 99 ? 99 : body)) return false;
  return std::strcmp(text + n - 6, "abcdef") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* dll_path = argc > 1 ? argv[1] : "Pellam.dll";
  const bool intercepted = pellam::windows::RecordMessageBoxes();
  Check(intercepted, "message boxes are intercepted");
  if (!intercepted) return Finish();
  // Start-up runs inside this call and reads .\Params.ini.
  HMODULE dll = LoadLibraryA(dll_path);
  Check(dll != nullptr, "Pellam.dll loads", "LoadLibrary error " + std::to_string(GetLastError()));
  if (dll == nullptr) return Finish();

  Check(g_boxes.empty(), "no message box at start-up", Boxes());
  g_boxes.clear();
  // With complete example files the start-up reports nothing: the fresh
  // journal holds this run's dated separator line and nothing else.
  const std::string journal = pellam::wine::ReadBytes("Trace2.txt").value_or(std::string());
  const std::string separator = " " + std::string(59, '-') + "\r\n";
  const bool one_line = journal.find("\r\n") == journal.size() - 2;
  Check(one_line && journal.size() > separator.size() &&
            journal.compare(journal.size() - separator.size(), separator.size(), separator) == 0,
        "the journal holds only the start-up separator", "Trace2.txt is " + Shown(journal.c_str()));

  struct Export {
    WORD ordinal;
    const char* name;
    FARPROC fn;
  } exports[] = {{1, "Tooltip", nullptr},
                 {2, "SavePathTree", nullptr},
                 {3, "RegisterPathPoint", nullptr},
                 {4, "Ordre", nullptr},
                 {5, "SaisieInfo", nullptr}};
  bool all_found = true;
  for (Export& x : exports) {
    x.fn = GetProcAddress(dll, MAKEINTRESOURCEA(x.ordinal));
    const FARPROC by_name = GetProcAddress(dll, x.name);
    const std::string what = "ordinal " + std::to_string(x.ordinal) + " is " + x.name;
    Check(x.fn != nullptr && x.fn == by_name, what.c_str(),
          x.fn == nullptr ? "no export at that ordinal" : "the name resolves elsewhere or not at all");
    if (x.fn == nullptr) all_found = false;
  }
  Check(GetProcAddress(dll, MAKEINTRESOURCEA(6)) == nullptr, "nothing exported at ordinal 6");
  Check(GetProcAddress(dll, "SaisieInfo@4") == nullptr && GetProcAddress(dll, "_SaisieInfo@4") == nullptr,
        "no decorated export names");
  if (!all_found) return Finish();
  const FARPROC tooltip = exports[0].fn;
  const FARPROC save_path_tree = exports[1].fn;
  const FARPROC register_path_point = exports[2].fn;
  const FARPROC ordre = exports[3].fn;
  const FARPROC saisie_info = exports[4].fn;

  // Right after start-up: the message logged while loading the path tree
  // without a known zone, length-prefixed, then twelve spaces; delivered once.
  const std::string twelve(12, ' ');
  const std::string no_zone = "39 Zone non charg\xE9"
                              "e : path tree non charg\xE9" +
                              twelve;
  std::string first = CallText(tooltip, "Tooltip");
  Check(first == no_zone, "Tooltip right after start-up", "got " + Shown(first.c_str()));
  std::string second = CallText(tooltip, "Tooltip");
  Check(second == twelve, "the next Tooltip is twelve spaces", "got " + Shown(second.c_str()));

  // No data yet: the empty order.
  const char* order = CallText(ordre, "Ordre");
  Check(order != nullptr && std::strcmp(order, "06abcdef") == 0, "Ordre with no data is 06abcdef",
        "got " + Shown(order));
  Check(FramingOk(order), "Ordre is framed", "got " + Shown(order));

  // One line of colours then its end mark; each call must remove its argument.
  const int32_t line[] = {0x030303, 0x040506, 0x102030, 0xFFFFFF, 0x000000, 0x7F7F7F};
  int32_t worst = 0;
  for (int32_t value : line) {
    const int32_t moved = CallOneArg(saisie_info, value);
    if (moved != 0) worst = moved;
  }
  const int32_t end_moved = CallOneArg(saisie_info, -1);
  if (end_moved != 0) worst = end_moved;
  Check(worst == 0, "SaisieInfo removes its 4-byte argument (stdcall)",
        "stack pointer moved by " + std::to_string(worst));

  // A 26th value before the end mark: the overflow box, the value dropped.
  for (int i = 0; i < 26; ++i) CallOneArg(saisie_info, 0x0A0B0C);
  const std::string overflow = "Erreur : essai ajout donn\xE9"
                               "es \xE0 tableau complet";
  Check(g_boxes.size() == 1 && g_boxes[0] == overflow, "a 26th value raises the overflow box", Boxes());
  g_boxes.clear();
  CallOneArg(saisie_info, -1);
  for (int i = 0; i < 25; ++i) CallOneArg(saisie_info, 0x0A0B0C);
  CallOneArg(saisie_info, -1);
  Check(g_boxes.empty(), "after the end mark a full line fits", Boxes());
  g_boxes.clear();

  // The pointer from Ordre stays readable until the next Ordre.
  const char* again = CallText(ordre, "Ordre");
  Check(FramingOk(again), "Ordre after a line is framed", "got " + Shown(again));
  const std::string kept = again ? again : "";
  CallText(tooltip, "Tooltip");
  Check(again != nullptr && kept == again, "Ordre's text survives a Tooltip call");

  // Path recording with no zone known: nothing to record, and no crash.
  CallVoid(register_path_point, "RegisterPathPoint");
  const std::string not_yet = "38 Erreur : Nom de zone pas encore d\xE9"
                              "fini" +
                              twelve;
  const char* after_register = CallText(tooltip, "Tooltip");
  Check(after_register != nullptr && after_register == not_yet, "RegisterPathPoint without a zone records nothing",
        "tooltip " + Shown(after_register));
  CallVoid(save_path_tree, "SavePathTree");
  // Without a zone, saving is refused with an error box.
  const std::string refused = "Erreur : zone non charg\xE9"
                              "e, sauvegarde impossible";
  Check(g_boxes.size() == 1 && g_boxes[0] == refused, "SavePathTree without a zone: the refusal box", Boxes());
  g_boxes.clear();
  const char* last = CallText(ordre, "Ordre");
  Check(FramingOk(last), "Ordre still answers after path recording", "got " + Shown(last));

  return Finish();
}
