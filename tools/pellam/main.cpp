// pellam: the project's one program for users; `pellam --help` lists its commands.
#include "pellam/Arguments.h"
#include "pellam/Console.h"
#include "pellam/Program.h"

#ifdef _WIN32
// The wide arguments (-municode): every name Windows can hold.
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  const pellam::cli::Utf8Console console;
  const pellam::cli::Utf8Arguments arguments(argc, argv);
  return pellam::cli::RunProgram(arguments.argc(), arguments.argv());
}
