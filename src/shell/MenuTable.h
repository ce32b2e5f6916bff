// The main menu as one table of data: every item's place in the tree, captions and hints in
// both languages, 32-bit tag, click handler, "hidden" flag (the main window moves off screen
// while the tool is open), shortcut and the tool-window entry point it reaches. The menu is
// built, translated and dispatched from this table only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/Language.h"

namespace zelt {

// The click handlers; a handler decides from the item's tag what to do.
enum class MenuHandler : uint8_t {
  None,  // a submenu
  mnCommonClick,
  LanguageClick,
  mnPleaseWaitClick,
  ExitClick,
  mnWindowClick,
  mnWindow_AppClick,
  mnWindow_DialogClick,
  mnWindow_SystemClick,
  mnWindow_FoldersClick,
  mnWindow_HardwareClick,
  mnWindow_CdRomClick,
  mnWindow_SnapshotClick,
  mnWindow_GradientClick,
  mnWindow_HelpClick,
  mnPrograms_SytemClick,
  mnPrograms_SysCalcClick,
  mnPrograms_PropertiesClick,
  mnPrograms_ShortcutClick,
  mnPrograms_ContextMenuClick,
  mnPrograms_ShellFileOperationClick,
  mnPrograms_ArchiveClick,
  mnPrograms_RxClick,
  mnZelt_DialogClick,
  mnZelt_RussianClick,
  mnZelt_ModeleClick,
  mnZelt_ConvertClick,
  mnZelt_SundriesClick,
  mnZelt_DLLClick,
  mnComponentsClick,
  mnTool_OptionsClick,
  mnTool_ComplianceClick,
  mnHelpClick,
};
const char* MenuHandlerName(MenuHandler h);

enum class MenuShortcut : uint8_t { None, AltF4, CtrlSpace };

enum MenuItemFlags : uint8_t {
  kMenuHidesMain = 1,        // "hidden": the main window goes off screen meanwhile
  kMenuRightJustified = 2,   // a top-level item at the right of the bar (Tools, Help)
  kMenuRestoresLanguage = 4, // Components commands put the interface language back afterwards
};

struct MenuItemDef {
  const char* name;
  const char* parent;  // nullptr for the menu bar's own items
  TextPair caption;
  TextPair hint;       // {"", ""} when the item has none
  uint32_t tag;
  MenuHandler handler;
  uint8_t flags;
  MenuShortcut shortcut;
  const char* entry;   // the tool-window entry point reached; nullptr: the main window's own work
};

constexpr uint32_t MenuTag(uint32_t group, uint32_t sub = 0) { return group + sub * 65536u; }

extern const MenuItemDef kMenuItems[];
extern const size_t kMenuItemCount;

const MenuItemDef* FindMenuItem(const std::string& name);

// A tag split as its handler reads it: group + sub * 65536 for the four handlers that encode
// two numbers, the low byte for the Programs System handler, the whole tag for all others.
struct DecodedTag {
  uint32_t group;
  uint32_t sub;
};
DecodedTag DecodeMenuTag(MenuHandler handler, uint32_t tag);

// The message kind a Messages item shows: sub-command = the kind's ordinal.
const char* MessageKindForSub(uint32_t sub);  // "zmInfo" ... "zmWarNote", nullptr if none

// Tool windows and reports the menu reaches, and whether each is built yet. Commands whose
// entry point is not built show one plain "not available yet" notice.
struct ToolEntry {
  const char* name;
  bool built;
};
extern const ToolEntry kToolEntries[];
extern const size_t kToolEntryCount;
const ToolEntry* FindToolEntry(const std::string& name);

// Win32 command identifiers of the items: the table index plus this base.
constexpr unsigned kMenuCommandBase = 0x1000;

}  // namespace zelt
