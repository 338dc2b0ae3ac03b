#pragma once
// TMessenger: the sink for the support units' diagnostics ("Champ vide : ",
// the INI reader's "Can't Find"). It accepts every text and discards it.
#include <string_view>

namespace pellam {

class TMessenger {
 public:
  void Msg(std::string_view /*text*/) {}
};

}  // namespace pellam
