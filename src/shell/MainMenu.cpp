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
const size_t kTopMenuItemCount = sizeof kTopMenuItems / sizeof kTopMenuItems[0];

}  // namespace zelt
