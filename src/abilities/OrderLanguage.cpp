#include "abilities/OrderLanguage.h"

#include "engine/Engine.h"
#include "support/Text.h"

namespace pellam {

std::string DelaiToStr(Engine& e, int32_t delay) {
  e.logs.Trace("DelaiToStr");
  if (delay < 0) return "00";
  if (delay > 99) return "99";
  std::string text = IntToStr(delay);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

}  // namespace pellam
