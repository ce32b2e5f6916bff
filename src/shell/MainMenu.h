// The main menu bar: top-level items and the commands under them, as data. The main window
// builds its menu from these tables in one function, so the full command table can replace
// them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "shell/Language.h"

namespace zelt {

struct TopMenuItem {
  const char* name;
  TextPair caption;     // a fixed caption has the same text in both languages
  bool rightJustified;  // mnTools and everything after it sit at the right of the bar
};

extern const TopMenuItem kTopMenuItems[];
extern const size_t kTopMenuItemCount;

// Command identifiers of the items the shell handles itself.
enum ShellCommand : uint16_t { cmdExit = 40001, cmdEnglish = 40002, cmdRussian = 40003, cmdAbout = 40004 };

struct MenuCommand {
  const char* name;
  size_t topIndex;  // index into kTopMenuItems
  uint16_t id;      // 0 = separator
  TextPair caption;
  uint32_t tag;     // dispatch tag (the language items carry the language index)
};

extern const MenuCommand kMenuCommands[];
extern const size_t kMenuCommandCount;

}  // namespace zelt
