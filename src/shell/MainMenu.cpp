/*
 * Fixed tables for the shell's short menu. MenuCommand.topIndex picks its top item by position, so
 * 0 is Common and 6 is Help, and reordering kTopMenuItems moves commands.
 */
#include "shell/MainMenu.h"

namespace zelt {

const TopMenuItem kTopMenuItems[] = {
    {"mnCommon", {"Common", "Общие"}, false},
    {"mnWindows", {"Windows", "Windows"}, false},
    {"mnPrograms", {"Programs", "Программы"}, false},
    {"mnZelt", {"Zelt", "Zelt"}, false},
    {"mnComponents", {"Components", "Компоненты"}, false},
    {"mnTools", {"Tools", "Инструменты"}, true},
    {"mnHelp", {"Help", "Помощь"}, true},
};
// The counts follow the array sizes, so adding a row needs no other change.
const size_t kTopMenuItemCount = sizeof kTopMenuItems / sizeof kTopMenuItems[0];

const MenuCommand kMenuCommands[] = {
    {"mnExit", 0, cmdExit, {"Exit", "Выйти"}, 0},
    {"mnEnglish", 6, cmdEnglish, {"English", "English"}, zplEnglish},
    {"mnRussian", 6, cmdRussian, {"Russian", "Русский"}, zplRussian},
    {"mnSeparator", 6, 0, {"-", "-"}, 0},
    {"mnAbout", 6, cmdAbout, {"About...", "О программе..."}, 0},
};
const size_t kMenuCommandCount = sizeof kMenuCommands / sizeof kMenuCommands[0];

}  // namespace zelt
