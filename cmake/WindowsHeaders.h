// Included ahead of every source of the Windows build. <windows.h> maps names
// such as MessageBox and ReplaceFile onto their ...A/...W forms with macros,
// which would rename the platform interface's methods of the same names in any
// file that includes it. Including it here first, once, and dropping those
// macros keeps the names as written; the include guards make later includes
// of <windows.h> no-ops. Code calls the Windows functions by their ...A names.
#pragma once
#ifdef _WIN32
#include <windows.h>
#undef MessageBox
#undef ReplaceFile
#endif
