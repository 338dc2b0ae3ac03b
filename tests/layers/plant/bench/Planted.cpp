// A benchmark that starts its library the tests' way.
#include "common/TestEngine.h"
