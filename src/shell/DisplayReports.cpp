/*
 * Holds the texts and tables of small display reports, mostly as English/Russian pairs. These are
 * the shortcut-report headings, the hint shown for each content kind, and the readable form of a
 * packed hot-key word. It also builds the shortcut report's rows and holds the help page on
 * closing the program as one fixed RTF document. The row labels and the start state are passed
 * through Tr, and the hot-key column is built by HotKeyText.
 */
#include "shell/DisplayReports.h"

namespace zelt {

// Each pair lists the English text first and the Russian second; the file filter uses
// "description|pattern|" with a trailing bar.
const TextPair kShortcutReportHeading{"Value from file shortcut", "Значение из файла ярлыка"};
const TextPair kShortcutParameterColumn{"Parameter", "Параметр"};
const TextPair kShortcutValueColumn{"Value", "Значение"};
const TextPair kShortcutFileFilter{"Shortcut file|*.lnk|", "Файл ярлыка|*.lnk|"};

// Returns a pointer to a function-local static pair, valid for the rest of the program, or null
// for a kind that has no hint, so callers must check it. Inside the texts, \r breaks a line and \t
// indents the word between the bullet lines.
const TextPair* FirstAidText(uint8_t contentKind) {
  static const TextPair kCopyText{
      "To copy the selected text:\r    • click the right mouse button;\r\tOR\r    • press “CTRL+C”",
      "Чтобы скопировать выделенный текст:\r    • щёлкните правой кнопкой мыши;\r\tИЛИ\r    • нажмите “CTRL+C”"};
  static const TextPair kMoreInformation{
      "If you want to see more information, \r please click the right mouse button",
      "Если вы хотите увидеть больше информации, \r щёлкните правой кнопкой мыши"};
  static const TextPair kHotKeys{"Double click to copy the values of the hot key to the clipboard",
                                 "Двойной клик для копирования значения горячей клавиши в буфер обмена"};
  // Only these three content kinds have a hint; every other value falls to the null default.
  switch (contentKind) {
    case ckRichText: return &kCopyText;
    case ckReportList: return &kMoreInformation;
    case ckHotKeys: return &kHotKeys;
    default: return nullptr;
  }
}

namespace {

// Digits and capital letters use the same code as their character, so the code itself becomes the
// one-letter name.
std::string KeyName(uint8_t vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
  // F keys run from 0x70 to 0x87, so subtracting 0x6F numbers them 1 to 24; e.g. 0x7B gives "F12".
  if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x6F);
  // Numeric keypad digits 0x60 to 0x69 map to "Num 0" to "Num 9".
  if (vk >= 0x60 && vk <= 0x69) return "Num " + std::to_string(vk - 0x60);
  switch (vk) {
    case 0x08: return "BkSp";
    case 0x09: return "Tab";
    case 0x0D: return "Enter";
    case 0x1B: return "Esc";
    case 0x20: return "Space";
    case 0x21: return "PgUp";
    case 0x22: return "PgDn";
    case 0x23: return "End";
    case 0x24: return "Home";
    case 0x25: return "Left";
    case 0x26: return "Up";
    case 0x27: return "Right";
    case 0x28: return "Down";
    case 0x2D: return "Ins";
    case 0x2E: return "Del";
    case 0x6A: return "Num *";
    case 0x6B: return "Num +";
    case 0x6D: return "Num -";
    case 0x6E: return "Num .";
    case 0x6F: return "Num /";
    default: {
      // Any other code is shown as "$" and two hex digits, e.g. 0xBA gives "$BA"; both halves are
      // 0 to 15, so the table index stays in range.
      static const char kHex[] = "0123456789ABCDEF";
      return std::string("$") + kHex[vk >> 4] + kHex[vk & 15];
    }
  }
}

}  // namespace

std::string HotKeyText(uint16_t hotKey) {
  // The low byte is the key and the high byte the modifier flags.
  const uint8_t vk = hotKey & 0xFF, modifiers = hotKey >> 8;
  // A word with no key gives empty text even when modifier bits are set.
  if (!vk) return "";
  std::string text;
  // Bit 0 is Shift, bit 1 Ctrl and bit 2 Alt, always written in that order; higher bits are
  // ignored. E.g. 0x0641 has modifiers 6 and gives "Ctrl+Alt+A".
  if (modifiers & 1) text += "Shift+";
  if (modifiers & 2) text += "Ctrl+";
  if (modifiers & 4) text += "Alt+";
  return text + KeyName(vk);
}

std::vector<ReportRow> ShortcutReportRows(const ShortcutFacts& f) {
  static const TextPair kStates[] = {{"Normal", "Нормальный"}, {"Minimized", "Свернутое"}, {"Maximized", "Развернутое"}};
  // runKind 1 and 2 select Minimized and Maximized, and every other value, including out-of-range
  // ones, selects Normal. The array is therefore never read past its three entries.
  const TextPair& state = kStates[f.runKind == 1 || f.runKind == 2 ? f.runKind : 0];
  // Nine rows in a fixed order, each a translated label and its value. The hot key goes through
  // HotKeyText, so it is empty when no key is set, and the icon number is written in decimal.
  return {
      {Tr({"The .LNK file", "Файл с расширением .LNK"}), f.file},
      {Tr({"Object path", "Путь к объекту"}), f.target},
      {Tr({"Working directory", "Рабочий каталог"}), f.workingFolder},
      {Tr({"Description ", "Описание"}), f.description},
      {Tr({"Arguments", "Аргументы"}), f.arguments},
      {Tr({"Hotkeys", "Горячие клавиши"}), HotKeyText(f.hotKey)},
      {Tr({"Icon file", "Файл иконки"}), f.iconFile},
      {Tr({"Icon number", "Номер иконки"}), std::to_string(f.iconIndex)},
      {Tr({"Start state", "Состояние при запуске"}), Tr(state)},
  };
}

// Builds the string once, on the first call, and returns a reference to that same static object on
// every call.
const std::string& ClosingApplicationHelpRtf() {
  static const std::string kRtf =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Tahoma;}}\n"
    "{\\colortbl;\\red128\\green0\\blue128;}\n"
    "\\uc1\\f0\\fs20\n"
    "\\pard\\sb120\\sa120\\b\\fs32\\cf1 Closing application\\b0\\fs20\\cf0\\par\n"
    "\\pard\\sa80 ZeltUnitType can be closed in several ways:\\par\n"
    "\\pard\\li360\\fi-240\\sa40 \\bullet  the menu command Common > Exit (Alt+F4);\\par\n"
    "\\pard\\li360\\fi-240\\sa40 \\bullet  the close button of the caption bar or the Close command of the system menu;\\par\n"
    "\\pard\\li360\\fi-240\\sa40 \\bullet  Windows ending the session.\\par\n"
    "\\pard\\sa80 While a long operation runs (a search, a checksum, an archive listing), closing is refused with the notice \"Abort ignored\": stop the operation first, then close.\\par\n"
    "\\pard\\sa80 Before the program ends it asks for confirmation when that option is on (Tools > Options), saves the interface language and the options to the settings file beside the program, and removes its temporary folder with everything in it.\\par\n"
    "\\pard\\sa80 If the settings file cannot be written (a read-only folder, for example), the program says so once and still closes; nothing else is lost.\\par\n"
    "\\pard\\par\n"
    "\\pard\\sb120\\sa120\\b\\fs32\\cf1 \\u1047\\'c7\\u1072\\'e0\\u1082\\'ea\\u1088\\'f0\\u1099\\'fb\\u1090\\'f2\\u1080\\'e8\\u1077\\'e5 \\u1087\\'ef\\u1088\\'f0\\u1080\\'e8\\u1083\\'eb\\u1086\\'ee\\u1078\\'e6\\u1077\\'e5\\u1085\\'ed\\u1080\\'e8\\u1103\\'ff\\b0\\fs20\\cf0\\par\n"
    "\\pard\\sa80 ZeltUnitType \\u1084\\'ec\\u1086\\'ee\\u1078\\'e6\\u1085\\'ed\\u1086\\'ee \\u1079\\'e7\\u1072\\'e0\\u1082\\'ea\\u1088\\'f0\\u1099\\'fb\\u1090\\'f2\\u1100\\'fc \\u1085\\'ed\\u1077\\'e5\\u1089\\'f1\\u1082\\'ea\\u1086\\'ee\\u1083\\'eb\\u1100\\'fc\\u1082\\'ea\\u1080\\'e8\\u1084\\'ec\\u1080\\'e8 \\u1089\\'f1\\u1087\\'ef\\u1086\\'ee\\u1089\\'f1\\u1086\\'ee\\u1073\\'e1\\u1072\\'e0\\u1084\\'ec\\u1080\\'e8:\\par\n"
    "\\pard\\li360\\fi-240\\sa40 \\bullet  \\u1082\\'ea\\u1086\\'ee\\u1084\\'ec\\u1072\\'e0\\u1085\\'ed\\u1076\\'e4\\u1086\\'ee\\u1081\\'e9 \\u1084\\'ec\\u1077\\'e5\\u1085\\'ed\\u1102\\'fe \\u1054\\'ce\\u1073\\'e1\\u1097\\'f9\\u1080\\'e8\\u1077\\'e5 > \\u1042\\'c2\\u1099\\'fb\\u1093\\'f5\\u1086\\'ee\\u1076\\'e4 (Alt+F4);\\par\n"
    "\\pard\\li360\\fi-240\\sa40 \\bullet  \\u1082\\'ea\\u1085\\'ed\\u1086\\'ee\\u1087\\'ef\\u1082\\'ea\\u1086\\'ee\\u1081\\'e9 \\u1079\\'e7\\u1072\\'e0\\u1082\\'ea\\u1088\\'f0\\u1099\\'fb\\u1090\\'f2\\u1080\\'e8\\u1103\\'ff \\u1074\\'e2 \\u1079\\'e7\\u1072\\'e0\\u1075\\'e3\\u1086\\'ee\\u1083\\'eb\\u1086\\'ee\\u1074\\'e2\\u1082\\'ea\\u1077\\'e5 \\u1086\\'ee\\u1082\\'ea\\u1085\\'ed\\u1072\\'e0 \\u1080\\'e8\\u1083\\'eb\\u1080\\'e8 \\u1082\\'ea\\u1086\\'ee\\u1084\\'ec\\u1072\\'e0\\u1085\\'ed\\u1076\\'e4\\u1086\\'ee\\u1081\\'e9 \\u1047\\'c7\\u1072\\'e0\\u1082\\'ea\\u1088\\'f0\\u1099\\'fb\\u1090\\'f2\\u1100\\'fc \\u1089\\'f1\\u1080\\'e8\\u1089\\'f1\\u1090\\'f2\\u1077\\'e5\\u1084\\'ec\\u1085\\'ed\\u1086\\'ee\\u1075\\'e3\\u1086\\'ee \\u1084\\'ec\\u1077\\'e5\\u1085\\'ed\\u1102\\'fe;\\par\n"
    "\\pard\\li360\\fi-240\\sa40 \\bullet  \\u1087\\'ef\\u1088\\'f0\\u1080\\'e8 \\u1079\\'e7\\u1072\\'e0\\u1074\\'e2\\u1077\\'e5\\u1088\\'f0\\u1096\\'f8\\u1077\\'e5\\u1085\\'ed\\u1080\\'e8\\u1080\\'e8 \\u1089\\'f1\\u1077\\'e5\\u1072\\'e0\\u1085\\'ed\\u1089\\'f1\\u1072\\'e0 Windows.\\par\n"
    "\\pard\\sa80 \\u1055\\'cf\\u1086\\'ee\\u1082\\'ea\\u1072\\'e0 \\u1074\\'e2\\u1099\\'fb\\u1087\\'ef\\u1086\\'ee\\u1083\\'eb\\u1085\\'ed\\u1103\\'ff\\u1077\\'e5\\u1090\\'f2\\u1089\\'f1\\u1103\\'ff \\u1076\\'e4\\u1083\\'eb\\u1080\\'e8\\u1090\\'f2\\u1077\\'e5\\u1083\\'eb\\u1100\\'fc\\u1085\\'ed\\u1072\\'e0\\u1103\\'ff \\u1086\\'ee\\u1087\\'ef\\u1077\\'e5\\u1088\\'f0\\u1072\\'e0\\u1094\\'f6\\u1080\\'e8\\u1103\\'ff (\\u1087\\'ef\\u1086\\'ee\\u1080\\'e8\\u1089\\'f1\\u1082\\'ea, \\u1082\\'ea\\u1086\\'ee\\u1085\\'ed\\u1090\\'f2\\u1088\\'f0\\u1086\\'ee\\u1083\\'eb\\u1100\\'fc\\u1085\\'ed\\u1072\\'e0\\u1103\\'ff \\u1089\\'f1\\u1091\\'f3\\u1084\\'ec\\u1084\\'ec\\u1072\\'e0, \\u1095\\'f7\\u1090\\'f2\\u1077\\'e5\\u1085\\'ed\\u1080\\'e8\\u1077\\'e5 \\u1072\\'e0\\u1088\\'f0\\u1093\\'f5\\u1080\\'e8\\u1074\\'e2\\u1072\\'e0), \\u1079\\'e7\\u1072\\'e0\\u1082\\'ea\\u1088\\'f0\\u1099\\'fb\\u1090\\'f2\\u1080\\'e8\\u1077\\'e5 \\u1086\\'ee\\u1090\\'f2\\u1082\\'ea\\u1083\\'eb\\u1086\\'ee\\u1085\\'ed\\u1103\\'ff\\u1077\\'e5\\u1090\\'f2\\u1089\\'f1\\u1103\\'ff \\u1089\\'f1 \\u1089\\'f1\\u1086\\'ee\\u1086\\'ee\\u1073\\'e1\\u1097\\'f9\\u1077\\'e5\\u1085\\'ed\\u1080\\'e8\\u1077\\'e5\\u1084\\'ec \\u171\\'ab\\u1055\\'cf\\u1088\\'f0\\u1077\\'e5\\u1088\\'f0\\u1099\\'fb\\u1074\\'e2\\u1072\\'e0\\u1085\\'ed\\u1080\\'e8\\u1077\\'e5 \\u1080\\'e8\\u1075\\'e3\\u1085\\'ed\\u1086\\'ee\\u1088\\'f0\\u1080\\'e8\\u1088\\'f0\\u1091\\'f3\\u1077\\'e5\\u1090\\'f2\\u1089\\'f1\\u1103\\'ff\\u187\\'bb: \\u1089\\'f1\\u1085\\'ed\\u1072\\'e0\\u1095\\'f7\\u1072\\'e0\\u1083\\'eb\\u1072\\'e0 \\u1086\\'ee\\u1089\\'f1\\u1090\\'f2\\u1072\\'e0\\u1085\\'ed\\u1086\\'ee\\u1074\\'e2\\u1080\\'e8\\u1090\\'f2\\u1077\\'e5 \\u1086\\'ee\\u1087\\'ef\\u1077\\'e5\\u1088\\'f0\\u1072\\'e0\\u1094\\'f6\\u1080\\'e8\\u1102\\'fe, \\u1079\\'e7\\u1072\\'e0\\u1090\\'f2\\u1077\\'e5\\u1084\\'ec \\u1079\\'e7\\u1072\\'e0\\u1082\\'ea\\u1088\\'f0\\u1086\\'ee\\u1081\\'e9\\u1090\\'f2\\u1077\\'e5 \\u1087\\'ef\\u1088\\'f0\\u1086\\'ee\\u1075\\'e3\\u1088\\'f0\\u1072\\'e0\\u1084\\'ec\\u1084\\'ec\\u1091\\'f3.\\par\n"
    "\\pard\\sa80 \\u1055\\'cf\\u1077\\'e5\\u1088\\'f0\\u1077\\'e5\\u1076\\'e4 \\u1079\\'e7\\u1072\\'e0\\u1074\\'e2\\u1077\\'e5\\u1088\\'f0\\u1096\\'f8\\u1077\\'e5\\u1085\\'ed\\u1080\\'e8\\u1077\\'e5\\u1084\\'ec \\u1087\\'ef\\u1088\\'f0\\u1086\\'ee\\u1075\\'e3\\u1088\\'f0\\u1072\\'e0\\u1084\\'ec\\u1084\\'ec\\u1072\\'e0 \\u1079\\'e7\\u1072\\'e0\\u1087\\'ef\\u1088\\'f0\\u1072\\'e0\\u1096\\'f8\\u1080\\'e8\\u1074\\'e2\\u1072\\'e0\\u1077\\'e5\\u1090\\'f2 \\u1087\\'ef\\u1086\\'ee\\u1076\\'e4\\u1090\\'f2\\u1074\\'e2\\u1077\\'e5\\u1088\\'f0\\u1078\\'e6\\u1076\\'e4\\u1077\\'e5\\u1085\\'ed\\u1080\\'e8\\u1077\\'e5, \\u1077\\'e5\\u1089\\'f1\\u1083\\'eb\\u1080\\'e8 \\u1101\\'fd\\u1090\\'f2\\u1086\\'ee \\u1074\\'e2\\u1082\\'ea\\u1083\\'eb\\u1102\\'fe\\u1095\\'f7\\u1077\\'e5\\u1085\\'ed\\u1086\\'ee (\\u1048\\'c8\\u1085\\'ed\\u1089\\'f1\\u1090\\'f2\\u1088\\'f0\\u1091\\'f3\\u1084\\'ec\\u1077\\'e5\\u1085\\'ed\\u1090\\'f2\\u1099\\'fb > \\u1055\\'cf\\u1072\\'e0\\u1088\\'f0\\u1072\\'e0\\u1084\\'ec\\u1077\\'e5\\u1090\\'f2\\u1088\\'f0\\u1099\\'fb), \\u1089\\'f1\\u1086\\'ee\\u1093\\'f5\\u1088\\'f0\\u1072\\'e0\\u1085\\'ed\\u1103\\'ff\\u1077\\'e5\\u1090\\'f2 \\u1103\\'ff\\u1079\\'e7\\u1099\\'fb\\u1082\\'ea \\u1080\\'e8\\u1085\\'ed\\u1090\\'f2\\u1077\\'e5\\u1088\\'f0\\u1092\\'f4\\u1077\\'e5\\u1081\\'e9\\u1089\\'f1\\u1072\\'e0 \\u1080\\'e8 \\u1087\\'ef\\u1072\\'e0\\u1088\\'f0\\u1072\\'e0\\u1084\\'ec\\u1077\\'e5\\u1090\\'f2\\u1088\\'f0\\u1099\\'fb \\u1074\\'e2 \\u1092\\'f4\\u1072\\'e0\\u1081\\'e9\\u1083\\'eb\\u1077\\'e5 \\u1085\\'ed\\u1072\\'e0\\u1089\\'f1\\u1090\\'f2\\u1088\\'f0\\u1086\\'ee\\u1077\\'e5\\u1082\\'ea \\u1088\\'f0\\u1103\\'ff\\u1076\\'e4\\u1086\\'ee\\u1084\\'ec \\u1089\\'f1 \\u1087\\'ef\\u1088\\'f0\\u1086\\'ee\\u1075\\'e3\\u1088\\'f0\\u1072\\'e0\\u1084\\'ec\\u1084\\'ec\\u1086\\'ee\\u1081\\'e9 \\u1080\\'e8 \\u1091\\'f3\\u1076\\'e4\\u1072\\'e0\\u1083\\'eb\\u1103\\'ff\\u1077\\'e5\\u1090\\'f2 \\u1089\\'f1\\u1074\\'e2\\u1086\\'ee\\u1102\\'fe \\u1074\\'e2\\u1088\\'f0\\u1077\\'e5\\u1084\\'ec\\u1077\\'e5\\u1085\\'ed\\u1085\\'ed\\u1091\\'f3\\u1102\\'fe \\u1087\\'ef\\u1072\\'e0\\u1087\\'ef\\u1082\\'ea\\u1091\\'f3 \\u1089\\'f1\\u1086\\'ee \\u1074\\'e2\\u1089\\'f1\\u1077\\'e5\\u1084\\'ec \\u1089\\'f1\\u1086\\'ee\\u1076\\'e4\\u1077\\'e5\\u1088\\'f0\\u1078\\'e6\\u1080\\'e8\\u1084\\'ec\\u1099\\'fb\\u1084\\'ec.\\par\n"
    "\\pard\\sa80 \\u1045\\'c5\\u1089\\'f1\\u1083\\'eb\\u1080\\'e8 \\u1092\\'f4\\u1072\\'e0\\u1081\\'e9\\u1083\\'eb \\u1085\\'ed\\u1072\\'e0\\u1089\\'f1\\u1090\\'f2\\u1088\\'f0\\u1086\\'ee\\u1077\\'e5\\u1082\\'ea \\u1085\\'ed\\u1077\\'e5\\u1083\\'eb\\u1100\\'fc\\u1079\\'e7\\u1103\\'ff \\u1079\\'e7\\u1072\\'e0\\u1087\\'ef\\u1080\\'e8\\u1089\\'f1\\u1072\\'e0\\u1090\\'f2\\u1100\\'fc (\\u1085\\'ed\\u1072\\'e0\\u1087\\'ef\\u1088\\'f0\\u1080\\'e8\\u1084\\'ec\\u1077\\'e5\\u1088\\'f0, \\u1087\\'ef\\u1072\\'e0\\u1087\\'ef\\u1082\\'ea\\u1072\\'e0 \\u1090\\'f2\\u1086\\'ee\\u1083\\'eb\\u1100\\'fc\\u1082\\'ea\\u1086\\'ee \\u1076\\'e4\\u1083\\'eb\\u1103\\'ff \\u1095\\'f7\\u1090\\'f2\\u1077\\'e5\\u1085\\'ed\\u1080\\'e8\\u1103\\'ff), \\u1087\\'ef\\u1088\\'f0\\u1086\\'ee\\u1075\\'e3\\u1088\\'f0\\u1072\\'e0\\u1084\\'ec\\u1084\\'ec\\u1072\\'e0 \\u1089\\'f1\\u1086\\'ee\\u1086\\'ee\\u1073\\'e1\\u1097\\'f9\\u1072\\'e0\\u1077\\'e5\\u1090\\'f2 \\u1086\\'ee\\u1073\\'e1 \\u1101\\'fd\\u1090\\'f2\\u1086\\'ee\\u1084\\'ec \\u1086\\'ee\\u1076\\'e4\\u1080\\'e8\\u1085\\'ed \\u1088\\'f0\\u1072\\'e0\\u1079\\'e7 \\u1080\\'e8 \\u1074\\'e2\\u1089\\'f1\\u1105\\'b8 \\u1088\\'f0\\u1072\\'e0\\u1074\\'e2\\u1085\\'ed\\u1086\\'ee \\u1079\\'e7\\u1072\\'e0\\u1082\\'ea\\u1088\\'f0\\u1099\\'fb\\u1074\\'e2\\u1072\\'e0\\u1077\\'e5\\u1090\\'f2\\u1089\\'f1\\u1103\\'ff; \\u1073\\'e1\\u1086\\'ee\\u1083\\'eb\\u1100\\'fc\\u1096\\'f8\\u1077\\'e5 \\u1085\\'ed\\u1080\\'e8\\u1095\\'f7\\u1077\\'e5\\u1075\\'e3\\u1086\\'ee \\u1085\\'ed\\u1077\\'e5 \\u1090\\'f2\\u1077\\'e5\\u1088\\'f0\\u1103\\'ff\\u1077\\'e5\\u1090\\'f2\\u1089\\'f1\\u1103\\'ff.\\par\n"
    "}";
  // The reference stays valid after return because kRtf is static.
  return kRtf;
}

}  // namespace zelt
