// pellam: the project's one program for users; `pellam --help` lists its commands.
#include "pellam/Program.h"

int main(int argc, char** argv) { return pellam::cli::RunProgram(argc, argv); }
