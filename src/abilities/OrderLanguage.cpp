/*
 * Writes a delay as exactly two digits for the order text: 7 becomes "07", 42 stays "42", 150
 * becomes "99".
 */
#include "abilities/OrderLanguage.h"

#include "logs/Logs.h"
#include "model/ModelView.h"
#include "support/Text.h"

namespace pellam {

std::string DelaiToStr(ModelView v, int32_t delay) {
  v.logs.Trace("DelaiToStr");
  if (delay < 0) return "00";
  if (delay > 99) return "99";
  std::string text = IntToStr(delay);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

}  // namespace pellam
