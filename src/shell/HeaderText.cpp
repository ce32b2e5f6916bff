/*
 * Adds one blank per side on each pass; a frame of even length gets its last blank on the left
 * only.
 */
#include "shell/HeaderText.h"

namespace zelt {

std::string HeaderText(const std::string& text) {
  std::string s = "{***** " + text + " *****}";
  do {
    s.insert(7, 1, ' ');
    if (s.size() > 78) break;
    s.insert(s.size() - 7, 1, ' ');
  } while (s.size() < 79);
  return s;
}

}  // namespace zelt
