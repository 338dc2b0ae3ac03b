// A tool that includes the engine instead of the door.
#include "engine/Engine.h"
#include "host/Tooling.h"
