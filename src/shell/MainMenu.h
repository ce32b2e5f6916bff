// The main menu bar's top-level items.
#pragma once
#include <cstddef>

#include "shell/Language.h"

namespace zelt {

struct TopMenuItem {
  const char* name;
  TextPair caption;     // a fixed caption has the same text in both languages
  bool rightJustified;  // mnTools and everything after it sit at the right of the bar
};

extern const TopMenuItem kTopMenuItems[];
extern const size_t kTopMenuItemCount;

}  // namespace zelt
