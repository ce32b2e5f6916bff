/*
 * Holds the sixteen basic colour values behind a placeholder entry and their names in two
 * languages, and maps a colour value to its swatch tag and a tag to the toolkit's name.
 */
#include "dialogs/ColourTable.h"

namespace zelt::dialogs {

const std::array<int32_t, kBasicColourCount + 1> kColourTable = {
    -2,       0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

const std::array<TextPair, kBasicColourCount> kColourNames = {{
    {"Black", "Чёрный"},      {"Maroon", "Тёмно-бордовый"}, {"Green", "Зелёный"}, {"Olive", "Оливковый"},
    {"Navy", "Тёмно-синий"},  {"Purple", "Пурпурный"},      {"Teal", "Сине-зелёный"}, {"Gray", "Серый"},
    {"Silver", "Серебряный"}, {"Red", "Красный"},           {"Lime", "Лайм"},     {"Yellow", "Жёлтый"},
    {"Blue", "Синий"},        {"Fuchsia", "Пурпурный"},     {"Aqua", "Сине-зелёный"}, {"White", "Белый"},
}};

int ColourTag(int32_t colour) {
  // The search covers entries 1..16 only, so the placeholder -2 at entry 0 never matches; 0x0000FF
  // is found at entry 10, giving tag 9, and ToolkitColourName(9) gives "clRed".
  for (int tag = 0; tag < kBasicColourCount; ++tag)
    if (kColourTable[tag + 1] == colour) return tag;
  return 0;
}

std::string ToolkitColourName(int tag) {
  if (tag < 0 || tag >= kBasicColourCount) return std::string();
  return std::string("cl") + kColourNames[tag].en;
}

}  // namespace zelt::dialogs
