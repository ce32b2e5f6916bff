// Text from files and archives for the terminal: control characters become '?'.
#pragma once
#include <string>

namespace zelt::cli {

inline std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

}  // namespace zelt::cli
