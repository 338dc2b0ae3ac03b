/*
 * Picks one field out of a line by counting separators from 1.
 */
#include "support/FieldSplitter.h"

#include "support/Text.h"

namespace pellam {

std::string GetField(std::string_view line, int index, char separator, TMessenger& messenger) {
  int counter = 1;
  std::string result;
  for (char c : line) {
    if (c == separator) {
      ++counter;
    } else if (counter == index) {
      result.push_back(c);
    }
  }
  // An index below 1 or past the last field also ends here.
  if (result.empty()) messenger.Msg(Cat("Champ vide : ", line));
  return result;
}

}  // namespace pellam
