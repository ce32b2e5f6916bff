/*
 * Checks the static menu table kMenuItems and its helpers. The items form a tree through parent
 * names, which FindMenuItem resolves, and submenus are the items whose handler is None.
 * DecodeMenuTag turns each command item's tag into a (group, sub) pair, and the item's handler
 * tells its items apart by that pair. Later tests pin selected decodings, the message-kind names
 * behind group 6 of mnCommonClick, and the shortcut and flag bits.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/MenuTable.h"

namespace zelt {
namespace {

TEST(MenuTable, TreeIsWellFormed) {
  std::set<std::string> names;
  for (size_t i = 0; i < kMenuItemCount; ++i) {
    const auto& item = kMenuItems[i];
    // set::insert reports false for a name already seen, so a duplicate fails here and the message
    // names it.
    EXPECT_TRUE(names.insert(item.name).second) << "duplicate " << item.name;
    EXPECT_NE(std::string(item.caption.en), "") << item.name;
    EXPECT_NE(std::string(item.caption.ru), "") << item.name;
    if (item.parent) {
      const MenuItemDef* parent = FindMenuItem(item.parent);
      ASSERT_NE(parent, nullptr) << item.name << " under missing " << item.parent;
      EXPECT_EQ(parent->handler, MenuHandler::None) << item.parent << " is not a submenu";
      // Comparing addresses makes sense only because FindMenuItem returns a pointer into
      // kMenuItems itself, so a parent must sit at a lower index than each of its items.
      EXPECT_LT(parent, &item) << "a parent comes before its items: " << item.name;
    }
    if (item.entry) {
      EXPECT_NE(FindToolEntry(item.entry), nullptr) << item.entry;
    }
    // A submenu runs no command, so it must not name a tool entry either.
    if (item.handler == MenuHandler::None) {
      EXPECT_EQ(item.entry, nullptr) << item.name;
    }
  }
}

TEST(MenuTable, MenuBarOrderAndRightJustifiedFromTools) {
  std::vector<std::string> top;
  for (size_t i = 0; i < kMenuItemCount; ++i)
    if (!kMenuItems[i].parent) top.push_back(kMenuItems[i].name);
  EXPECT_EQ(top, (std::vector<std::string>{"mnCommon", "mnWindows", "mnPrograms", "mnZelt",
                                           "mnComponents", "mnTools", "mnHelp"}));
  // Right justification is a flag bit on the item: it is set on mnTools and clear on the entry
  // before it.
  EXPECT_TRUE(FindMenuItem("mnTools")->flags & kMenuRightJustified);
  EXPECT_FALSE(FindMenuItem("mnComponents")->flags & kMenuRightJustified);
}

// Each handler tells its items apart by the decoded tag alone, so no two may share one.
TEST(MenuTable, DecodedTagsAreUniquePerHandler) {
  // The key is the handler plus the decoded pair, and the value keeps the first item's name so
  // that a clash can name both items.
  std::map<std::pair<MenuHandler, std::pair<uint32_t, uint32_t>>, std::string> seen;
  for (size_t i = 0; i < kMenuItemCount; ++i) {
    const auto& item = kMenuItems[i];
    if (item.handler == MenuHandler::None) continue;
    const DecodedTag t = DecodeMenuTag(item.handler, item.tag);
    const auto [it, fresh] = seen.emplace(std::make_pair(item.handler, std::make_pair(t.group, t.sub)), item.name);
    EXPECT_TRUE(fresh) << item.name << " and " << it->second << " decode alike";
  }
}

// Each case also checks the handler name, because DecodeMenuTag is given the handler and splits
// the tag by it.
TEST(MenuTable, TagDecoding) {
  struct Case {
    const char* name;
    const char* handler;
    uint32_t group, sub;
  };
  const Case cases[] = {
      {"mnComMsg_WarNote", "mnCommonClick", 6, 10},  // second in its menu, last in the kinds
      {"mnComMsg_Error", "mnCommonClick", 6, 1},
      {"mnAboutWIN", "mnCommonClick", 1, 2},
      {"mnDiskFull_Max", "mnCommonClick", 17, 2},
      {"mnZelt_MonitoringEx", "mnZelt_ModeleClick", 13, 1},
      {"mnZelt_Emulation_Mouse", "mnZelt_ModeleClick", 9, 1},
      {"mnZelt_HexDump", "mnZelt_ModeleClick", 255, 0},
      {"mnWin_Fld_TempInternet", "mnWindow_FoldersClick", 3, 0},
      {"mnZelt_OEM", "mnZelt_ConvertClick", 3, 0},
      {"mnPrg_Sys_Paint", "mnPrograms_SytemClick", 16, 0},
      // Components compares the whole tag: the Center items stay 25 + sub * 65536
      {"mnComp_MsgDlgBox_Owner", "mnComponentsClick", 25 + 7 * 65536, 0},
      {"mnZelt_Dlg_SelectInfo", "mnZelt_DialogClick", 243, 0},
      {"mnLoadIco", "mnHelpClick", 160, 0},
  };
  for (const auto& c : cases) {
    const MenuItemDef* item = FindMenuItem(c.name);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_STREQ(MenuHandlerName(item->handler), c.handler) << c.name;
    const DecodedTag t = DecodeMenuTag(item->handler, item->tag);
    EXPECT_EQ(t.group, c.group) << c.name;
    EXPECT_EQ(t.sub, c.sub) << c.name;
  }
  // The Programs System handler reads only the low byte.
  EXPECT_EQ(DecodeMenuTag(MenuHandler::mnPrograms_SytemClick, 0x12345610).group, 0x10u);
}

TEST(MenuTable, MessageItemsShowTheirOwnKind) {
  for (size_t i = 0; i < kMenuItemCount; ++i) {
    const auto& item = kMenuItems[i];
    if (std::string(item.name).rfind("mnComMsg_", 0) != 0 || item.handler != MenuHandler::mnCommonClick)
      continue;
    const DecodedTag t = DecodeMenuTag(item.handler, item.tag);
    // Only group 6 of mnCommonClick is the message menu; other groups under the same name prefix
    // are skipped.
    if (t.group != 6) continue;
    const char* kind = MessageKindForSub(t.sub);
    ASSERT_NE(kind, nullptr) << item.name;
    const std::string caption = item.caption.en;
    // Only captions spelled as a kind name, starting with zm, must match it exactly; other
    // captions are free text.
    if (caption.rfind("zm", 0) == 0) {
      EXPECT_EQ(caption, kind) << item.name;
    }
  }
  // mnComMsg_WarNote decodes to sub 10 and so to zmWarNote; sub 11 lies past the last kind and
  // gives null.
  EXPECT_STREQ(MessageKindForSub(DecodeMenuTag(MenuHandler::mnCommonClick, FindMenuItem("mnComMsg_WarNote")->tag).sub),
               "zmWarNote");
  EXPECT_EQ(MessageKindForSub(11), nullptr);
}

TEST(MenuTable, ShortcutsAndHiddenFlags) {
  EXPECT_EQ(FindMenuItem("mnExit")->shortcut, MenuShortcut::AltF4);
  EXPECT_EQ(FindMenuItem("mnTool_Options")->shortcut, MenuShortcut::CtrlSpace);
  // The Russian caption is pinned with its trailing blanks, so any change to the padding shows up
  // here.
  EXPECT_STREQ(FindMenuItem("mnExit")->caption.ru, "Выйти        ");
  for (const char* hidden : {"mnWin_AppClass", "mnZelt_CrcFile", "mnPrg_Archve_Info", "mnComp_Memo"})
    EXPECT_TRUE(FindMenuItem(hidden)->flags & kMenuHidesMain) << hidden;
  for (const char* shown : {"mnComp_MsgDlgBox_ADD", "mnComp_MsgDlgBox_SCR", "mnZelt_CRC32"})
    EXPECT_FALSE(FindMenuItem(shown)->flags & kMenuHidesMain) << shown;
  // Every Components command gives the language back, shown or hidden.
  for (size_t i = 0; i < kMenuItemCount; ++i) {
    if (kMenuItems[i].handler == MenuHandler::mnComponentsClick) {
      EXPECT_TRUE(kMenuItems[i].flags & kMenuRestoresLanguage) << kMenuItems[i].name;
    }
  }
}

}  // namespace
}  // namespace zelt
