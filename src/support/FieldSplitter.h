#pragma once
// GetField: the Index-th field (from 1) of a line cut at a single-character
// separator. No quoting; an index outside the fields gives the empty text.
#include <string>
#include <string_view>

#include "support/Messenger.h"

namespace pellam {

std::string GetField(std::string_view line, int index, char separator, TMessenger& messenger);

}  // namespace pellam
