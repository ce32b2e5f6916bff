/*
 * Holds the full menu as one flat table, with small lookups over it. Each kMenuItems row names
 * itself and its parent by name (nullptr for a top-level item) and comes after its parent. Each
 * row also gives a caption, hint, tag, handler, flags, shortcut and the name of the entry point it
 * opens. A click is routed by handler: DecodeMenuTag reads the row's tag the way that handler
 * needs, MessageKindForSub turns a message row's sub value into a kind name, and FindToolEntry
 * finds the entry point in kToolEntries.
 */
#include "shell/MenuTable.h"

#include <cstring>

namespace zelt {
namespace {

using H = MenuHandler;
// Only the kMenuHidesMain bit. It is used by the rows for Applications, the Windows dialogs,
// archives, the Russian tools, Convert and several Module and Sundries commands; rows without it
// pass 0. The flags column also takes kMenuRightJustified, set only on the Tools and Help
// top-level rows.
constexpr uint8_t HM = kMenuHidesMain;
// Both bits; every Components command except the five Message Dialog Box rows uses it.
constexpr uint8_t CMP = kMenuHidesMain | kMenuRestoresLanguage;  // a Components command
// Used only by the five Message Dialog Box rows under Components.
constexpr uint8_t CMPV = kMenuRestoresLanguage;                  // one that keeps the main window
// Both texts are empty, so the row has no hint text in either language.
constexpr TextPair NoHint{"", ""};
// Only mnExit (Alt+F4) and mnTool_Options (Ctrl+Space) carry a shortcut; every other row uses
// NoKey.
constexpr MenuShortcut NoKey = MenuShortcut::None;

// For captions and hints left untranslated, such as program names and the message and warning kind
// identifiers; both languages get the one pointer.
constexpr TextPair Same(const char* text) { return {text, text}; }

// Used by the Messages submenu row; kWarnHint plays the same part for the Warning submenu row.
constexpr TextPair kMsgHint{"Functionality «ZeltMsg»", "Функциональность «ZeltMsg»"};
constexpr TextPair kWarnHint{"Functionality «ZeltWarn»", "Функциональность «ZeltWarn»"};
// Shared by both hex/bin viewer rows.
constexpr TextPair kViewHexHint{"viewing in hexadecimal/binary format",
                                "просмотр в шестнадцатеричном/двоичном формате"};
// Every Snapshot row carries this hint: the submenu and its four commands.
constexpr TextPair kSnapHint{"Result in file: ", "Результат в файле: "};  // + the file's name

}  // namespace

// clang-format off
const MenuItemDef kMenuItems[] = {
  // ---- Common
  {"mnCommon", nullptr, {"Common", "Общие"}, {"common function", "общие функции"}, 0, H::None, 0, NoKey, nullptr},
  {"mnLanguage", "mnCommon", {"Language", "Язык (Language)"}, {"choice of interface language", "выбор языка интерфейса"}, 0, H::None, 0, NoKey, nullptr},
  {"mnEnglish", "mnLanguage", {"English", "Английский (English)"}, NoHint, 0, H::LanguageClick, 0, NoKey, nullptr},
  {"mnRussian", "mnLanguage", {"Russian", "Русский (Russian)"}, NoHint, 1, H::LanguageClick, 0, NoKey, nullptr},
  {"mnAbout", "mnCommon", {"About", "О программе"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnAboutMain", "mnAbout", {"About…", "О программе…"}, {"display program information", "отобразить информацию о программе"}, MenuTag(1, 1), H::mnCommonClick, 0, NoKey, "TfrmAbout"},
  {"mnAboutWIN", "mnAbout", {"Windows about…", "Windows о…"}, NoHint, MenuTag(1, 2), H::mnCommonClick, 0, NoKey, nullptr},
  {"mnRunning", "mnCommon", {"Single Run", "Один Прогон"}, {"run only one application", "запустить только одно приложение"}, MenuTag(2), H::mnCommonClick, 0, NoKey, "TfrmRunning"},
  {"mnDiskFull", "mnCommon", {"Disk is full", "Диск заполнен"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnDiskFull_Min", "mnDiskFull", {"Minimal", "Минимальный"}, NoHint, MenuTag(17, 1), H::mnCommonClick, 0, NoKey, "TfrmDiskFull"},
  {"mnDiskFull_Max", "mnDiskFull", {"with Size", "с Размером"}, NoHint, MenuTag(17, 2), H::mnCommonClick, 0, NoKey, "TfrmDiskFull"},
  {"mnNotInet", "mnCommon", {"No internet", "Нет интернета"}, NoHint, MenuTag(18), H::mnCommonClick, 0, NoKey, "TfrmNotInet"},
  {"mnInputBox", "mnCommon", Same("ZeltInputBox"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnInputBoxTxt", "mnInputBox", Same("Text"), NoHint, MenuTag(4, 1), H::mnCommonClick, 0, NoKey, "TfrmInputBox"},
  {"mnInputBoxNum", "mnInputBox", Same("Number"), NoHint, MenuTag(4, 2), H::mnCommonClick, 0, NoKey, "TfrmInputBox"},
  {"mnInputBoxHex", "mnInputBox", Same("Hexadecimal"), NoHint, MenuTag(4, 3), H::mnCommonClick, 0, NoKey, "TfrmInputBox"},
  {"mnComPsw", "mnCommon", Same("Password"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComPsw_Input", "mnComPsw", Same("Input"), NoHint, MenuTag(5, 1), H::mnCommonClick, 0, NoKey, "TfrmPswrdBox"},
  {"mnComPsw_Enter", "mnComPsw", Same("Enter"), NoHint, MenuTag(5, 2), H::mnCommonClick, 0, NoKey, "TfrmPswrdBox"},
  {"mnComPsw_ReEnter", "mnComPsw", Same("Re-Enter"), NoHint, MenuTag(5, 3), H::mnCommonClick, 0, NoKey, "TfrmPswrdBox"},
  {"mnComPsw_Comment", "mnComPsw", Same("+ Comment"), NoHint, MenuTag(5, 4), H::mnCommonClick, 0, NoKey, "TfrmCmntPswrd"},
  {"mnComMsg", "mnCommon", {"Messages", "Сообщения"}, kMsgHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComMsg_Info", "mnComMsg", Same("zmInfo"), NoHint, MenuTag(6, 0), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_Error", "mnComMsg", Same("zmError"), NoHint, MenuTag(6, 1), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_WarNote", "mnComMsg", Same("Note of warning"), NoHint, MenuTag(6, 10), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_Warning", "mnComMsg", Same("zmWarning"), NoHint, MenuTag(6, 2), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_Question", "mnComMsg", Same("zmQuestion"), NoHint, MenuTag(6, 3), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_Confirmation", "mnComMsg", Same("zmConfirmation"), NoHint, MenuTag(6, 9), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_CloseMessage", "mnComMsg", Same("zmCloseMessage"), NoHint, MenuTag(6, 4), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_UserAbort", "mnComMsg", Same("zmUserAbort"), NoHint, MenuTag(6, 6), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_AbortIgnored", "mnComMsg", Same("zmAbortIgnored"), NoHint, MenuTag(6, 5), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_StopProcess", "mnComMsg", Same("zmStopProcess"), NoHint, MenuTag(6, 7), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_StopScanning", "mnComMsg", Same("zmStopScanning"), NoHint, MenuTag(6, 8), H::mnCommonClick, 0, NoKey, "TfrmZeltMsg"},
  {"mnComMsg_Archive", "mnComMsg", Same("Archive"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComMsg_Pack", "mnComMsg_Archive", Same("Pack"), NoHint, MenuTag(16, 0), H::mnCommonClick, 0, NoKey, "TfrmArchiveMsg"},
  {"mnComMsg_UnPack", "mnComMsg_Archive", Same("UnPack"), NoHint, MenuTag(16, 1), H::mnCommonClick, 0, NoKey, "TfrmArchiveMsg"},
  {"mnSep", "mnCommon", {"Separator", "Разделитель"}, {"standard separator “Windows”", "стандартный сепаратор “Windows”"}, 0, H::None, 0, NoKey, nullptr},
  {"mnSep_Date", "mnSep", Same("trsDate"), {"Date separator", "Разделитель даты"}, MenuTag(7, 0), H::mnCommonClick, 0, NoKey, "TfrmSeparator"},
  {"mnSep_Time", "mnSep", Same("trsTime"), {"Time separator", "Разделитель времени"}, MenuTag(7, 1), H::mnCommonClick, 0, NoKey, "TfrmSeparator"},
  {"mnSep_Decimal", "mnSep", Same("trsDecimal"), {"Decimal symbol", "Разделитель целой и дробной части"}, MenuTag(7, 2), H::mnCommonClick, 0, NoKey, "TfrmSeparator"},
  {"mnSep_Thousand", "mnSep", Same("trsThousand"), {"Digit grouping symbol", "Разделитель групп разрядов"}, MenuTag(7, 3), H::mnCommonClick, 0, NoKey, "TfrmSeparator"},
  {"mnSep_List", "mnSep", Same("trsList"), {"List separator", "Разделитель элементов списка"}, MenuTag(7, 4), H::mnCommonClick, 0, NoKey, "TfrmSeparator"},
  {"mnWar", "mnCommon", {"Warning", "Предупреждение"}, kWarnHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWar_Exit", "mnWar", Same("zwExit"), NoHint, MenuTag(8, 0), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnWar_Close", "mnWar", Same("zwClose"), NoHint, MenuTag(8, 1), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnWar_Save", "mnWar", Same("zwSave"), NoHint, MenuTag(8, 2), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnWar_Continue", "mnWar", Same("zwContinue"), NoHint, MenuTag(8, 3), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnWar_Command", "mnWar", Same("zwCommand"), NoHint, MenuTag(8, 4), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnWar_Function", "mnWar", Same("zwFunction"), NoHint, MenuTag(8, 5), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnWar_Operation", "mnWar", Same("zwOperation"), NoHint, MenuTag(8, 6), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnWar_Procedure", "mnWar", Same("zwProcedure"), NoHint, MenuTag(8, 7), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnWar_Zelt", "mnWar", Same("zwZelt"), NoHint, MenuTag(8, 8), H::mnCommonClick, 0, NoKey, "TfrmZeltWarn"},
  {"mnDiv_Zero", "mnCommon", {"Division by zero", "Деление на ноль"}, NoHint, MenuTag(19), H::mnCommonClick, 0, NoKey, nullptr},
  {"mnOnlyEnglish", "mnCommon", {"Only In English", "Только на английском"}, NoHint, MenuTag(20), H::mnCommonClick, 0, NoKey, "TfrmOnlyEng"},
  {"mnFileName", "mnCommon", {"File name", "Имя файла"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnFileName_Dbl", "mnFileName", {"Duplicate", "Дублирование"}, NoHint, MenuTag(21), H::mnCommonClick, 0, NoKey, "ZeltDuplicateFile"},
  {"mnFileName_Yes", "mnFileName", {"The file exists", "Файл существует"}, NoHint, MenuTag(22), H::mnCommonClick, 0, NoKey, "TfrmFileExists"},
  {"mnFileName_Yes_MSG", "mnFileName", {"The file exists + Messages", "Файл существует + Сообщения"}, NoHint, MenuTag(23), H::mnCommonClick, 0, NoKey, "TfrmFileExists"},
  {"mnPleaseWait", "mnCommon", Same("Please Wait"), NoHint, 0, H::mnPleaseWaitClick, 0, NoKey, "TfrmPleaseWait"},
  {"mnExit", "mnCommon", {"Exit", "Выйти        "}, {"close the program and “Exit”", "закрыть программу и “Выйти”"}, 0, H::ExitClick, 0, MenuShortcut::AltF4, nullptr},

  // ---- Windows
  {"mnWindows", nullptr, Same("Windows"), {"Windows function", "функции Windows"}, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_SysInfo", "mnWindows", {"System information", "Информации о системе"}, NoHint, 0, H::mnWindowClick, 0, NoKey, "SystemReport"},
  {"mnWin_App", "mnWindows", {"Applications", "Приложения"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_AppClass", "mnWin_App", {"The names of the classes used in the application", "Имена классов используемых в приложениях"}, NoHint, 0, H::mnWindow_AppClick, HM, NoKey, "TfrmAppClass"},
  {"mnWin_AppInfo", "mnWin_App", {"Information about running applications", "Информация о запущенных приложениях"}, NoHint, 1, H::mnWindow_AppClick, HM, NoKey, "TfrmAppInfo"},
  {"mnWin_AppProc", "mnWin_App", {"Information about running processes", "Информация о запущенных процессах"}, NoHint, 2, H::mnWindow_AppClick, HM, NoKey, "TfrmAppProc"},
  {"mnWin_Dlg", "mnWindows", {"Dialogs", "Диалоги"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_Dlg_Standard", "mnWin_Dlg", {"Standard", "Стандартные"}, NoHint, 0, H::mnWindow_DialogClick, HM, NoKey, "TfrmDlgStd"},
  {"mnWin_Dlg_Windows", "mnWin_Dlg", Same("Windows"), NoHint, 1, H::mnWindow_DialogClick, HM, NoKey, "TfrmDlgWin"},
  {"mnWin_Dlg_System", "mnWin_Dlg", Same("System"), NoHint, 2, H::mnWindow_DialogClick, HM, NoKey, "TfrmDlgSys"},
  {"mnWin_Dlg_ControlPanel", "mnWin_Dlg", {"Control Panel", "Панель Управления"}, NoHint, 3, H::mnWindow_DialogClick, HM, NoKey, "TfrmCtrlPnl"},
  {"mnWin_Dlg_ShutDown", "mnWin_Dlg", {"Shut down Windows", "Завершение работы Windows"}, NoHint, 4, H::mnWindow_DialogClick, 0, NoKey, nullptr},
  {"mnWin_Sys", "mnWindows", {"System", "Система"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_Sys_Hotkeys", "mnWin_Sys", {"Hotkeys", "Горячие клавиши"}, NoHint, 0, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Sys_HotkeyHelp", "mnWin_Sys", {"The major hot keys", "Основные горячие клавиши"}, NoHint, 15, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Sys_Environment", "mnWin_Sys", {"Environment", "Среда"}, NoHint, 1, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Sys_Run", "mnWin_Sys", {"Running", "Запущенные"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_Sys_Run_Name", "mnWin_Sys_Run", {"by Name", "по Имени"}, NoHint, 4, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Sys_Run_Title", "mnWin_Sys_Run", {"by Title", "по Названию"}, NoHint, 5, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Sys_Privileges", "mnWin_Sys", {"Privileges", "Привилегии"}, NoHint, 2, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Sys_Drivers", "mnWin_Sys", {"Drivers", "Драйверы"}, NoHint, 3, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Sys_INI", "mnWin_Sys", Same("Initialization File"), NoHint, 16, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Sys_IE", "mnWin_Sys", Same("Favorites"), NoHint, 17, H::mnWindow_SystemClick, 0, NoKey, "SystemReport"},
  {"mnWin_Fld", "mnWindows", {"Folders", "Папки"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_Fld_Explorer", "mnWin_Fld", Same("Explorer"), NoHint, MenuTag(0), H::mnWindow_FoldersClick, 0, NoKey, nullptr},
  {"mnWin_Fld_RecycleBin", "mnWin_Fld", {"«Recycle Bin»", "«Корзина»"}, {"open folder «Recycle Bin»", "открыть папку «Корзина»"}, MenuTag(1), H::mnWindow_FoldersClick, 0, NoKey, nullptr},
  {"mnWin_Fld_TempWindow", "mnWin_Fld", {"Temporary files «Windows»", "Временные файлы «Windows»"}, {"open folder with temporary files «Windows»", "открыть папку с временными файлами «Windows»"}, MenuTag(2), H::mnWindow_FoldersClick, 0, NoKey, nullptr},
  {"mnWin_Fld_TempInternet", "mnWin_Fld", {"Temporary files «Internet»", "Временные файлы «Интернета»"}, {"open folder with temporary files «Internet»", "открыть папку с временными файлами «Интернета»"}, MenuTag(3), H::mnWindow_FoldersClick, 0, NoKey, nullptr},
  {"mnWin_Fld_SpecialFolders", "mnWin_Fld", {"Overview of special folders", "Обзор специальных папок"}, NoHint, MenuTag(4), H::mnWindow_FoldersClick, HM, NoKey, "TfrmStdlFldrs"},
  {"mnWin_Hard", "mnWindows", {"Hardware...", "Оборудование..."}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_Hard_Params", "mnWin_Hard", {"Device parameters", "Параметры устройств"}, NoHint, 0, H::mnWindow_HardwareClick, 0, NoKey, "DeviceParametersReport"},
  {"mnWin_Hard_CdRom", "mnWin_Hard", {"CD-Rom", "Компакт-диск"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_SS", "mnWindows", {"Snapshot", "Снимок"}, kSnapHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWin_SS_Screen", "mnWin_SS", {"Screen", "Экрана"}, kSnapHint, 0, H::mnWindow_SnapshotClick, 0, NoKey, nullptr},
  {"mnWin_SS_Applications", "mnWin_SS", {"Applications", "Аппликации"}, kSnapHint, 1, H::mnWindow_SnapshotClick, 0, NoKey, nullptr},
  {"mnWin_SS_From", "mnWin_SS", {"From - client area", "Форма - клиентская область"}, kSnapHint, 2, H::mnWindow_SnapshotClick, 0, NoKey, nullptr},
  {"mnWin_SS_Component", "mnWin_SS", {"Component", "Компонент"}, kSnapHint, 3, H::mnWindow_SnapshotClick, 0, NoKey, nullptr},
  {"mnWindow_Gradient", "mnWindows", {"Gradient fill forms", "Градиентная заливка формы"}, NoHint, 0, H::mnWindow_GradientClick, 0, NoKey, "TfrmGradient"},
  {"mnWindow_Help", "mnWindows", Same("Help"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnWindow_Help_0", "mnWindow_Help", {"Closing application", "Закрытие приложения"}, NoHint, 0, H::mnWindow_HelpClick, 0, NoKey, "HelpText"},

  // ---- Programs
  {"mnPrograms", nullptr, {"Programs", "Программы"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnPrg_Sys", "mnPrograms", {"System", "Системные"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnPrg_Sys_MsDos", "mnPrg_Sys", Same("MS-DOS"), NoHint, 3, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_OSK", "mnPrg_Sys", {"Screen Keyboard", "Экранная клавиатура"}, NoHint, 7, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_MsInfo32", "mnPrg_Sys", {"System Information", "Сведения о системе"}, NoHint, 5, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Config", "mnPrg_Sys", {"System Configuration Utility", "Конфигурация системы"}, NoHint, 4, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Editor", "mnPrg_Sys", Same("System Configuration Editor"), NoHint, 9, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_RegEdit", "mnPrg_Sys", Same("Registry Editor"), NoHint, 8, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Clipboard", "mnPrg_Sys", Same("Clipboard"), NoHint, 2, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Calculator", "mnPrg_Sys", {"Calculator", "Калькулятор"}, NoHint, 1, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_CalculatorPlus", "mnPrg_Sys", {"Calculator (advanced)", "Калькулятор (расширенный)"}, NoHint, 0, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_CalcEx", "mnPrg_Sys", {"Calculator EX", "Калькулятор EX"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnPrg_Sys_CalcEx_1", "mnPrg_Sys_CalcEx", {"Regular", "Обычный"}, NoHint, 0, H::mnPrograms_SysCalcClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_CalcEx_2", "mnPrg_Sys_CalcEx", {"Engineering", "Инженерный"}, NoHint, 2, H::mnPrograms_SysCalcClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_CalcEx_3", "mnPrg_Sys_CalcEx", {"Programmer", "Программист"}, NoHint, 3, H::mnPrograms_SysCalcClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_CalcEx_4", "mnPrg_Sys_CalcEx", {"Statistics", "Статистика"}, NoHint, 4, H::mnPrograms_SysCalcClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Notepad", "mnPrg_Sys", Same("Notepad"), NoHint, 6, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_WordPad", "mnPrg_Sys", Same("WordPad"), NoHint, 10, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Paint", "mnPrg_Sys", Same("Paint"), NoHint, 16, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_MS", "mnPrg_Sys", Same("Microsoft Office"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnPrg_Sys_MS_Info", "mnPrg_Sys_MS", Same("Information"), NoHint, 11, H::mnPrograms_SytemClick, 0, NoKey, "OfficeInfo"},
  {"mnPrg_Sys_Access", "mnPrg_Sys_MS", Same("Access"), NoHint, 12, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Exel", "mnPrg_Sys_MS", Same("Exel"), NoHint, 13, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_InfoPath", "mnPrg_Sys_MS", Same("InfoPath"), NoHint, 14, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Outlook", "mnPrg_Sys_MS", Same("Outlook"), NoHint, 15, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_PowerPoint", "mnPrg_Sys_MS", Same("PowerPoint"), NoHint, 17, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Publisher", "mnPrg_Sys_MS", Same("Publisher"), NoHint, 18, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Sys_Word", "mnPrg_Sys_MS", Same("Word"), NoHint, 19, H::mnPrograms_SytemClick, 0, NoKey, nullptr},
  {"mnPrg_Properties", "mnPrograms", {"Properties", "Cвойства"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnPrg_Properties_Folder", "mnPrg_Properties", {"Disk or folder", "Диск или папка"}, NoHint, 1, H::mnPrograms_PropertiesClick, 0, NoKey, "ShellProperties"},
  {"mnPrg_Properties_File", "mnPrg_Properties", {"File", "Файл"}, NoHint, 2, H::mnPrograms_PropertiesClick, 0, NoKey, "ShellProperties"},
  {"mnPrg_Properties_Zelt", "mnPrg_Properties", {"Parameters of file ", "Параметры файла"}, NoHint, 3, H::mnPrograms_PropertiesClick, 0, NoKey, "FilePropertiesReport"},
  {"mnPrg_Shortcut", "mnPrograms", {"Shortcut", "Ярлык"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnPrg_Shortcut_Create", "mnPrg_Shortcut", {"Create", "Создать"}, NoHint, 1, H::mnPrograms_ShortcutClick, 0, NoKey, "TfrmShortCut"},
  {"mnPrg_Shortcut_Info", "mnPrg_Shortcut", {"Information", "Информация"}, NoHint, 2, H::mnPrograms_ShortcutClick, 0, NoKey, "ShortcutReport"},
  {"mnPrg_ContextMenu", "mnPrograms", {"Context menu", "Контекстное меню"}, NoHint, 0, H::mnPrograms_ContextMenuClick, 0, NoKey, "ShellContextMenu"},
  {"mnPrg_ShellFileOperation", "mnPrograms", Same("Shell File Operation"), NoHint, 0, H::mnPrograms_ShellFileOperationClick, HM, NoKey, "TfrmSFO"},
  {"mnPrg_Archve", "mnPrograms", Same("Archve"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnPrg_Archve_ARJ", "mnPrg_Archve", Same("ARJ"), NoHint, 1, H::mnPrograms_ArchiveClick, HM, NoKey, "TfrmArcXXX"},
  {"mnPrg_Archve_CAB", "mnPrg_Archve", Same("CAB"), NoHint, 2, H::mnPrograms_ArchiveClick, HM, NoKey, "TfrmArcXXX"},
  {"mnPrg_Archve_LZH", "mnPrg_Archve", Same("LZH"), NoHint, 3, H::mnPrograms_ArchiveClick, HM, NoKey, "TfrmArcXXX"},
  {"mnPrg_Archve_RAR", "mnPrg_Archve", Same("RAR"), NoHint, 4, H::mnPrograms_ArchiveClick, HM, NoKey, "TfrmArcXXX"},
  {"mnPrg_Archve_ZIP", "mnPrg_Archve", Same("ZIP"), NoHint, 5, H::mnPrograms_ArchiveClick, HM, NoKey, "TfrmArcXXX"},
  {"mnPrg_Archve_ZIPvcl", "mnPrg_Archve", Same("ZIP (VCL)"), NoHint, 6, H::mnPrograms_ArchiveClick, HM, NoKey, "TfrmZ_Z"},
  {"mnPrg_Archve_Info", "mnPrg_Archve", Same("Info"), {"View information from backup file", "Просмотр информации из архивного файла"}, 0, H::mnPrograms_ArchiveClick, HM, NoKey, "TfrmArcInf"},
  {"mnPrg_Rx", "mnPrograms", Same("FileUtil   [RxLib]"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnPrg_Rx_Computer", "mnPrg_Rx", Same("Computer"), NoHint, 0, H::mnPrograms_RxClick, 0, NoKey, "TfrmBrowseDir"},
  {"mnPrg_Rx_Directory", "mnPrg_Rx", Same("Directory"), NoHint, 1, H::mnPrograms_RxClick, 0, NoKey, "TfrmBrowseDir"},

  // ---- Zelt
  {"mnZelt", nullptr, Same("Zelt"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_Dlg", "mnZelt", {"Dialogs", "Диалоги"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_Dlg_Drives", "mnZelt_Dlg", {"Browse of drives", "Обзор дисков"}, NoHint, 0, H::mnZelt_DialogClick, 0, NoKey, "TfrmBrowseDrv"},
  {"mnZelt_Dlg_DrivesEx", "mnZelt_Dlg", {"Browse of drives  EX", "Обзор дисков  EX"}, NoHint, 224, H::mnZelt_DialogClick, 0, NoKey, "TfrmBrwsDrv"},
  {"mnZelt_Dlg_Folder", "mnZelt_Dlg", {"Browse for folder", "Обзор папок"}, NoHint, 1, H::mnZelt_DialogClick, 0, NoKey, "TfrmC_B_F"},
  {"mnZelt_Dlg_FolderEx", "mnZelt_Dlg", Same("Browse for folder  EX"), NoHint, 225, H::mnZelt_DialogClick, HM, NoKey, "TfrmCheck_BF"},
  {"mnZelt_Dlg_Select", "mnZelt_Dlg", {"Selecting a folder", "Выбор папки"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_Dlg_SelectNo", "mnZelt_Dlg_Select", Same("Hidden - NO"), NoHint, 240, H::mnZelt_DialogClick, 0, NoKey, "TfrmSelectFldrEx"},
  {"mnZelt_Dlg_SelectSys", "mnZelt_Dlg_Select", Same("Hidden : PM-System"), NoHint, 241, H::mnZelt_DialogClick, 0, NoKey, "TfrmSelectFldrEx"},
  {"mnZelt_Dlg_SelectZelt", "mnZelt_Dlg_Select", Same("Hidden : PM-Properties"), NoHint, 242, H::mnZelt_DialogClick, 0, NoKey, "TfrmSelectFldrEx"},
  {"mnZelt_Dlg_SelectInfo", "mnZelt_Dlg_Select", Same("Hidden : PM-Information"), NoHint, 243, H::mnZelt_DialogClick, 0, NoKey, "TfrmSelectFldrEx"},
  {"mnZelt_Dlg_FileInfo", "mnZelt_Dlg", {"Info about file", "Информация о файле"}, NoHint, 249, H::mnZelt_DialogClick, 0, NoKey, "TfrmInfoAbout"},
  {"mnZelt_OpenDialog", "mnZelt_Dlg", Same("Zelt: OpenDialog"), NoHint, 160, H::mnZelt_DialogClick, 0, NoKey, "TfrmOpenDlg"},
  {"mnZelt_Dlg_Find", "mnZelt_Dlg", Same("Find Dialog"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_Dlg_FindShow", "mnZelt_Dlg_Find", Same("Show"), NoHint, 3, H::mnZelt_DialogClick, 0, NoKey, "TfrmZeltFndDlg"},
  {"mnZelt_Dlg_FindHide", "mnZelt_Dlg_Find", Same("Hide"), NoHint, 2, H::mnZelt_DialogClick, 0, NoKey, "TfrmZeltFndDlg"},
  {"mnZelt_Dlg_FindModal", "mnZelt_Dlg_Find", Same("Modal"), NoHint, 4, H::mnZelt_DialogClick, 0, NoKey, "TfrmZeltFndDlgMod"},
  {"mnZelt_Dlg_Color", "mnZelt_Dlg", Same("Color"), NoHint, 5, H::mnZelt_DialogClick, 0, NoKey, "TfrmZeltClr"},
  {"mnZelt_Dlg_Date", "mnZelt_Dlg", Same("Date Dialog"), NoHint, 6, H::mnZelt_DialogClick, 0, NoKey, "TfrmZeltDateDialog"},
  {"mnZelt_Dlg_Font", "mnZelt_Dlg", Same("Delphi font options"), NoHint, 7, H::mnZelt_DialogClick, 0, NoKey, "TfrmZ_OptF"},
  {"mnZelt_Russian", "mnZelt", Same("Russian"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_ZPL", "mnZelt_Russian", {"Calculate length “ZPL” text", "Вычислить длину “ZPL” текста"}, NoHint, 0, H::mnZelt_RussianClick, HM, NoKey, "TfrmZPL"},
  {"mnZelt_SortRusText", "mnZelt_Russian", {"Sorting  (short string)", "Сортировка  (короткая строка)"}, NoHint, 1, H::mnZelt_RussianClick, 0, NoKey, "TfrmSort"},
  {"mnZelt_FirstChar", "mnZelt_Russian", {"Set first character to Uppercase", "Установить первый символ в верхний регистр"}, NoHint, 2, H::mnZelt_RussianClick, 0, NoKey, "TfrmFChar"},
  {"mnZelt_Module", "mnZelt", {"Module", "Модуль"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_HexBin", "mnZelt_Module", {"Viewing (hex/bin)", "Просмотр (hex/bin)"}, kViewHexHint, MenuTag(1), H::mnZelt_ModeleClick, 0, NoKey, "TfrmZeltFileDump"},
  {"mnZelt_HexBinEx", "mnZelt_Module", {"Viewing (hex/bin)   Extended", "Просмотр (hex/bin)   Extended"}, kViewHexHint, MenuTag(161), H::mnZelt_ModeleClick, 0, NoKey, "TfrmZeltFileDumpEx"},
  {"mnZelt_HexDump", "mnZelt_Module", {"Hexadecimal Memory Dump", "Шестнадцатеричный Дамп Памяти"}, NoHint, MenuTag(255), H::mnZelt_ModeleClick, HM, NoKey, "TfrmZHMD"},
  {"mnZelt_Res", "mnZelt_Module", Same("Resouce"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_Resource", "mnZelt_Res", {"Resource Contents", "Содержание ресурса"}, NoHint, MenuTag(254), H::mnZelt_ModeleClick, HM, NoKey, "TfrmResource"},
  {"mnZelt_ResProgram", "mnZelt_Res", {"Wait process", "Процесс ожидания"}, NoHint, MenuTag(253), H::mnZelt_ModeleClick, 0, NoKey, "TfrmResWait"},
  {"mnZelt_FromCheck", "mnZelt_Res", {"Extract from CheckXXX", "Извлечь из CheckXXX"}, NoHint, MenuTag(252), H::mnZelt_ModeleClick, 0, NoKey, "TfrmResChk"},
  {"mnZelt_Viewing", "mnZelt_Module", {"Viewing", "Просмотр"}, NoHint, MenuTag(2), H::mnZelt_ModeleClick, 0, NoKey, "TfrmViewing"},
  {"mnZelt_ViewText", "mnZelt_Module", {"View text file", "Просмотр текстового файла"}, NoHint, MenuTag(3), H::mnZelt_ModeleClick, 0, NoKey, "TfrmZeltTextFile"},
  {"mnZelt_ViewTextEx", "mnZelt_Module", {"View text file  [Save]", "Просмотр текстового файла  [Сохранить]"}, NoHint, MenuTag(4), H::mnZelt_ModeleClick, 0, NoKey, "TfrmZeltTextFile"},
  {"mnZelt_ViewImage", "mnZelt_Module", {"View image file", "Просмотр файла изображения"}, NoHint, MenuTag(12), H::mnZelt_ModeleClick, 0, NoKey, "TfrmZeltViewImg"},
  {"mnZelt_TextInFile", "mnZelt_Module", {"Search text in a file", "Поиск текста в файле"}, NoHint, MenuTag(95), H::mnZelt_ModeleClick, HM, NoKey, "TfrmTextInFile"},
  {"mnZelt_FilesInFolders", "mnZelt_Module", {"Search files in directory", "Поиск файлов в каталоге"}, NoHint, MenuTag(5), H::mnZelt_ModeleClick, HM, NoKey, "TfrmFilesInDir"},
  {"mnZelt_FilesInFoldersEx", "mnZelt_Module", Same("Search files in directory EX"), NoHint, MenuTag(81), H::mnZelt_ModeleClick, HM, NoKey, "TfrmFilesInDirEx"},
  {"mnZelt_FindingFiles", "mnZelt_Module", {"Finding files by search criteria", "Поиск файлов по критериям поиска"}, NoHint, MenuTag(80), H::mnZelt_ModeleClick, HM, NoKey, "TfrmSearchFiles"},
  {"mnZelt_ImageConvert", "mnZelt_Module", {"Converting images", "Преобразование изображений"}, NoHint, MenuTag(6), H::mnZelt_ModeleClick, HM, NoKey, "TfrmImgConvert"},
  {"mnZelt_VirtualRus", "mnZelt_Module", {"Virtual Russian keyboard", "Виртуальная русская клавиатура"}, NoHint, MenuTag(11), H::mnZelt_ModeleClick, HM, NoKey, "TfrmVrtRus"},
  {"mnZelt_Georgia", "mnZelt_Module", {"Georgian font", "Грузинский шрифт"}, NoHint, MenuTag(8), H::mnZelt_ModeleClick, HM, NoKey, "TfrmGeorgian"},
  {"mnZelt_Emulation", "mnZelt_Module", {"Emulation", "Эмуляция"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_Emulation_KBD", "mnZelt_Emulation", {"Keyboard", "Клавиатура"}, NoHint, MenuTag(9, 0), H::mnZelt_ModeleClick, HM, NoKey, "TfrmEmul"},
  {"mnZelt_Emulation_Mouse", "mnZelt_Emulation", {"Mouse", "Мышь"}, NoHint, MenuTag(9, 1), H::mnZelt_ModeleClick, HM, NoKey, "TfrmEmul"},
  {"mnZelt_DelphiSyntax", "mnZelt_Module", {"Viewing in “Delphi” syntax", "Просмотр в синтаксисе “Delphi”"}, NoHint, MenuTag(10), H::mnZelt_ModeleClick, HM, NoKey, "TfrmSyntax"},
  {"mnZelt_Duplicate", "mnZelt_Module", {"Files: Comparison or Duplication", "Файлы: Сравнение или Дублирование"}, NoHint, MenuTag(16), H::mnZelt_ModeleClick, HM, NoKey, "TfrmCompDupl"},
  {"mnZelt_MonitoringCheck", "mnZelt_Module", {"Testing monitoring", "Тестирование мониторинга"}, NoHint, MenuTag(14), H::mnZelt_ModeleClick, HM, NoKey, "TfrmMonitorTest"},
  {"mnZelt_Monitoring", "mnZelt_Module", {"Monitoring of File and Folders", "Мониторинг файлов и папок"}, NoHint, MenuTag(13, 0), H::mnZelt_ModeleClick, HM, NoKey, "TfrmMonitoring"},
  {"mnZelt_MonitoringEx", "mnZelt_Module", {"Monitoring of File and Folders - Extended", "Мониторинг файлов и папок - Расширенное"}, NoHint, MenuTag(13, 1), H::mnZelt_ModeleClick, HM, NoKey, "TfrmMonitoring"},
  {"mnZelt_Smooth", "mnZelt_Module", {"Smooth change height of component", "Плавное изменение высоты компонента"}, NoHint, MenuTag(0), H::mnZelt_ModeleClick, 0, NoKey, "TfrmSmooth"},
  {"mnZelt_Convert", "mnZelt", {"Convert", "Преобразование"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_Utf8", "mnZelt_Convert", Same("ANSI ---> UTF8"), NoHint, MenuTag(0), H::mnZelt_ConvertClick, HM, NoKey, "TfrmConvert"},
  {"mnZelt_Ansi", "mnZelt_Convert", Same("Utf8 ---> ANSI"), NoHint, MenuTag(1), H::mnZelt_ConvertClick, HM, NoKey, "TfrmConvert"},
  {"mnZelt_JSON", "mnZelt_Convert", Same("JSON  Language"), NoHint, MenuTag(2), H::mnZelt_ConvertClick, HM, NoKey, "TfrmConvert"},
  {"mnZelt_OEM", "mnZelt_Convert", Same("OEM ---> ANSI"), NoHint, MenuTag(3), H::mnZelt_ConvertClick, HM, NoKey, "TfrmOemAnsi"},
  {"mnZelt_Sundries", "mnZelt", {"Sundries", "Всякая всячина"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_TZ", "mnZelt_Sundries", {"Checking “Identity card”", "Проверка “Удостоверение личности”"}, NoHint, 0, H::mnZelt_SundriesClick, 0, NoKey, "TfrmTZ"},
  {"mnZelt_CRC32", "mnZelt_Sundries", {"Cyclic redundancy check", "Циклический избыточный код"}, NoHint, 1, H::mnZelt_SundriesClick, 0, NoKey, "TfrmCRC"},
  {"mnZelt_CrcFile", "mnZelt_Sundries", {"Cyclic redundancy check  [Folder]", "Циклический избыточный код  [Папка]"}, NoHint, 241, H::mnZelt_SundriesClick, HM, NoKey, "TfrmCrcFolder"},
  {"mnZelt_FileSize", "mnZelt_Sundries", {"Calculation of file size", "Расчет размера файла"}, NoHint, 2, H::mnZelt_SundriesClick, HM, NoKey, "TfrmCalcFileSize"},
  {"mnZelt_BlockSize", "mnZelt_Sundries", {"Calculation of block size", "Расчет размера блока"}, NoHint, 3, H::mnZelt_SundriesClick, HM, NoKey, "TfrmCalcBlockSize"},
  {"mnZelt_CalcStrSize", "mnZelt_Sundries", {"Calculate row size for the “TAB”", "Рассчитать размер строки для “TAB”"}, NoHint, 16, H::mnZelt_SundriesClick, HM, NoKey, "TfrmCalcStrSize"},
  {"mnZelt_Numbering", "mnZelt_Sundries", {"Line numbering", "Нумерация строк"}, NoHint, 4, H::mnZelt_SundriesClick, 0, NoKey, "TfrmNumber"},
  {"mnZelt_TxtHeader", "mnZelt_Sundries", {"The text in the header format", "Текст в формат заголовка"}, NoHint, 5, H::mnZelt_SundriesClick, 0, NoKey, "HeaderText"},
  {"mnZelt_DLL", "mnZelt", {"Dynamic Link Library", "DLL (Библиотека Динамической Компоновки)"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnZelt_Country", "mnZelt_DLL", {"Countries flags of the world", "Флаги стран мира"}, NoHint, 0, H::mnZelt_DLLClick, HM, NoKey, "TfrmCountry"},
  {"mnZelt_Cards", "mnZelt_DLL", {"Playing cards", "Игральные карты"}, NoHint, 1, H::mnZelt_DLLClick, HM, NoKey, "TfrmCard"},
  {"mnZelt_DllInfo", "mnZelt_DLL", {"DLL information", "Информация о DLL"}, NoHint, 2, H::mnZelt_DLLClick, HM, NoKey, "TfrmDllInfo"},

  // ---- Components
  {"mnComponents", nullptr, {"Components", "Компоненты"}, NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComp_EngRusHeb", "mnComponents", {"Multilanguage", "Мультиязычный"}, NoHint, 0, H::mnComponentsClick, CMP, NoKey, "TfrmHER"},
  {"mnComp_Delphi", "mnComponents", Same("Delphi"), NoHint, 1, H::mnComponentsClick, CMP, NoKey, "TfrmRTTI"},
  {"mnComp_ShellTreeListBox", "mnComponents", {"Working with Shell", "Работа с Shell"}, NoHint, 2, H::mnComponentsClick, CMP, NoKey, "TfrmTreeListBox"},
  {"mnComp_RichEdit", "mnComponents", Same("Rich Edit"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComp_RichEditEdit", "mnComp_RichEdit", Same("Editing"), NoHint, 10, H::mnComponentsClick, CMP, NoKey, "TfrmRichEdit"},
  {"mnComp_RichEditInfo", "mnComp_RichEdit", Same("Information"), NoHint, 11, H::mnComponentsClick, CMP, NoKey, "TfrmRtfInfo"},
  {"mnComp_Memo", "mnComponents", Same("Memo"), NoHint, 12, H::mnComponentsClick, CMP, NoKey, "TfrmMemo"},
  {"mnComp_Xml", "mnComponents", Same("XML"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComp_Xml_View", "mnComp_Xml", Same("Viewing"), NoHint, 13, H::mnComponentsClick, CMP, NoKey, "TfrmXmlView"},
  {"mnComp_Xml_Web", "mnComp_Xml", Same("View with WEB"), NoHint, 14, H::mnComponentsClick, CMP, NoKey, "TfrmXmlWeb"},
  {"mnComp_Xml_Build", "mnComp_Xml", Same("Building from INI-file"), NoHint, 15, H::mnComponentsClick, CMP, NoKey, "TfrmXmlBuild"},
  {"mnComp_ListViewOLD", "mnComponents", Same("List View"), NoHint, 3, H::mnComponentsClick, CMP, NoKey, "TfrmLV"},
  {"mnComp_ListViewData", "mnComponents", Same("List View Data"), NoHint, 4, H::mnComponentsClick, CMP, NoKey, "TfrmVL"},
  {"mnComp_ListBox", "mnComponents", Same("List Box"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComp_ListBoxTree", "mnComp_ListBox", Same("Tree"), NoHint, 5, H::mnComponentsClick, CMP, NoKey, "TfrmLB_Tree"},
  {"mnComp_ListBoxHex", "mnComp_ListBox", Same("Hexadecimal"), NoHint, 6, H::mnComponentsClick, CMP, NoKey, "TfrmZeltFileHex"},
  {"mnComp_ListBoxData", "mnComp_ListBox", Same("List Box Data"), NoHint, 7, H::mnComponentsClick, CMP, NoKey, "TfrmLB"},
  {"mnComp_ListBoxDump", "mnComp_ListBox", Same("List Box Dump"), NoHint, 8, H::mnComponentsClick, CMP, NoKey, "TfrmLBH"},
  {"mnComp_ComboBox", "mnComponents", Same("Combo Box"), NoHint, 9, H::mnComponentsClick, CMP, NoKey, "TfrmC_B"},
  {"mnComp_StringGrid", "mnComponents", Same("StringGrid"), NoHint, 16, H::mnComponentsClick, CMP, NoKey, "TfrmS_G"},
  {"mnComp_Edit", "mnComponents", Same("Edit"), NoHint, 17, H::mnComponentsClick, CMP, NoKey, "TfrmEdit"},
  {"mnComp_Image", "mnComponents", Same("Image"), NoHint, 18, H::mnComponentsClick, CMP, NoKey, "TfrmImage"},
  {"mnComp_WebBrowser", "mnComponents", Same("Web Browser"), NoHint, 19, H::mnComponentsClick, CMP, NoKey, "TfrmWebBrowser"},
  {"mnComp_UrlElement", "mnComponents", Same("Url Elements"), NoHint, 21, H::mnComponentsClick, CMP, NoKey, "TfrmUrlElement"},
  {"mnComp_DragDrop", "mnComponents", Same("Drag and drop files"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComp_DragDropFile", "mnComp_DragDrop", Same("Files"), NoHint, 22, H::mnComponentsClick, CMP, NoKey, "TfrmDragDrop"},
  {"mnComp_DragDropComp", "mnComp_DragDrop", Same("Components"), NoHint, 23, H::mnComponentsClick, CMP, NoKey, "TfrmD_A_D"},
  {"mnComp_MsgDlgBox", "mnComponents", Same("Message Dialog Box"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComp_MsgDlgBox_ADD", "mnComp_MsgDlgBox", Same("Add Check Box"), NoHint, 24, H::mnComponentsClick, CMPV, NoKey, "MessageDialog"},
  {"mnComp_MsgDlgBox_Center", "mnComp_MsgDlgBox", Same("Center"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnComp_MsgDlgBox_SCR", "mnComp_MsgDlgBox_Center", Same("Screen"), NoHint, MenuTag(25, 4), H::mnComponentsClick, CMPV, NoKey, "MessageDialog"},
  {"mnComp_MsgDlgBox_DSK", "mnComp_MsgDlgBox_Center", Same("Desktop"), NoHint, MenuTag(25, 5), H::mnComponentsClick, CMPV, NoKey, "MessageDialog"},
  {"mnComp_MsgDlgBox_Main", "mnComp_MsgDlgBox_Center", Same("Main Form"), NoHint, MenuTag(25, 6), H::mnComponentsClick, CMPV, NoKey, "MessageDialog"},
  {"mnComp_MsgDlgBox_Owner", "mnComp_MsgDlgBox_Center", Same("Owner Form"), NoHint, MenuTag(25, 7), H::mnComponentsClick, CMPV, NoKey, "MessageDialog"},

  // ---- Tools
  {"mnTools", nullptr, {"Tools", "Инструменты"}, {"tools function", "функции инструментарий"}, 0, H::None, kMenuRightJustified, NoKey, nullptr},
  {"mnTool_Options", "mnTools", {"Options…", "Параметры…"}, {"setting options of processing", "настройка параметров обработки"}, 0, H::mnTool_OptionsClick, 0, MenuShortcut::CtrlSpace, "TfrmZ_Optn"},
  {"mnTool_Compliance", "mnTools", {"Correspondence of types", "Соответствие типов"}, NoHint, 0, H::mnTool_ComplianceClick, 0, NoKey, "TfrmCompliance"},

  // ---- Help
  {"mnHelp", nullptr, {"Help", "Помощь"}, NoHint, 0, H::None, kMenuRightJustified, NoKey, nullptr},
  {"mnFirstAid", "mnHelp", {"First Aid", "Первая помощь"}, {"display help information", "отобразить справочную информацию"}, 0, H::mnHelpClick, 0, NoKey, "FirstAid"},
  {"mnSysStdFld", "mnHelp", {"Standard “Windows” folders", "Стандартные папки “Windows”"}, NoHint, 1, H::mnHelpClick, 0, NoKey, "TfrmWinStdFld"},
  {"mnNotation", "mnHelp", {"Notation", "Обозначения"}, NoHint, 2, H::mnHelpClick, 0, NoKey, "TfrmNote"},
  {"mnKeyboard", "mnHelp", {"Keyboard", "Клавиатура"}, {"Available keyboard shortcuts", "Доступные сочетания клавиш"}, 3, H::mnHelpClick, 0, NoKey, "TfrmKbdKey"},
  {"mnESC", "mnHelp", {"Escape sequence", "Escape-последовательность"}, NoHint, 4, H::mnHelpClick, 0, NoKey, nullptr},
  {"mnDateTime", "mnHelp", {"Date and Time", "Дата и Время"}, NoHint, 5, H::mnHelpClick, 0, NoKey, "TfrmZeltDtTm"},
  {"mnRxLib", "mnHelp", Same("Rx Lib"), NoHint, 0, H::None, 0, NoKey, nullptr},
  {"mnRxLib_Comp", "mnRxLib", {"Components", "Компоненты"}, NoHint, 6, H::mnHelpClick, 0, NoKey, nullptr},
  {"mnRxLib_Proc", "mnRxLib", {"Procedures and functions", "Процедуры и функции"}, NoHint, 7, H::mnHelpClick, 0, NoKey, nullptr},
  {"mnHomePage", "mnHelp", {"Home page", "Домашняя страница"}, NoHint, 8, H::mnHelpClick, 0, NoKey, nullptr},
  {"mnLoadIco", "mnHelp", {"Loaded icons", "Загруженные иконки"}, NoHint, 160, H::mnHelpClick, 0, NoKey, "TfrmLoadIco"},
  {"mnSysIcons", "mnHelp", {"Special Folder Icons", "Иконки специальных папок"}, NoHint, 161, H::mnHelpClick, 0, NoKey, "TfrmSpecFldr"},
};
// clang-format on
const size_t kMenuItemCount = sizeof kMenuItems / sizeof kMenuItems[0];

// Every entry point above; `built` is switched on as each window lands.
const ToolEntry kToolEntries[] = {
    {"TfrmAbout", true}, {"TfrmRunning", true}, {"TfrmDiskFull", true}, {"TfrmNotInet", true},
    {"TfrmInputBox", true}, {"TfrmPswrdBox", true}, {"TfrmCmntPswrd", true},
    {"TfrmZeltMsg", true}, {"TfrmZeltWarn", true}, {"TfrmArchiveMsg", true},
    {"TfrmSeparator", true}, {"TfrmOnlyEng", true}, {"TfrmFileExists", true},
    {"TfrmPleaseWait", true}, {"TfrmCompDupl", true}, {"ZeltDuplicateFile", true}, {"SystemReport", true},
    {"TfrmAppClass", true}, {"TfrmAppInfo", true}, {"TfrmAppProc", true},
    {"TfrmDlgStd", false}, {"TfrmDlgWin", false}, {"TfrmDlgSys", false}, {"TfrmCtrlPnl", false},
    {"TfrmStdlFldrs", false}, {"DeviceParametersReport", true}, {"TfrmGradient", false},
    {"FilePropertiesReport", true}, {"TfrmShortCut", false}, {"ShellContextMenu", false},
    {"TfrmSFO", false}, {"TfrmArcXXX", true}, {"TfrmZ_Z", true}, {"TfrmArcInf", true},
    {"TfrmBrowseDir", true}, {"TfrmBrowseDrv", true}, {"TfrmBrwsDrv", true},
    {"TfrmC_B_F", true}, {"TfrmCheck_BF", true}, {"TfrmSelectFldrEx", true},
    {"TfrmInfoAbout", true}, {"TfrmOpenDlg", false}, {"TfrmZeltFndDlg", true},
    {"TfrmZeltFndDlgMod", true}, {"TfrmZeltClr", true}, {"TfrmZeltDateDialog", true},
    {"TfrmZ_OptF", true}, {"TfrmZPL", true}, {"TfrmSort", true}, {"TfrmFChar", true},
    {"TfrmZeltFileDump", true}, {"TfrmZeltFileDumpEx", true}, {"TfrmZHMD", true},
    {"TfrmResource", true}, {"TfrmResWait", true}, {"TfrmResChk", true},
    {"TfrmViewing", true}, {"TfrmZeltTextFile", true}, {"TfrmZeltViewImg", true},
    {"TfrmTextInFile", true}, {"TfrmFilesInDir", true}, {"TfrmFilesInDirEx", true},
    {"TfrmSearchFiles", true}, {"TfrmImgConvert", true}, {"TfrmVrtRus", false},
    {"TfrmGeorgian", false}, {"TfrmEmul", false}, {"TfrmSyntax", true},
    {"TfrmMonitorTest", true}, {"TfrmMonitoring", true}, {"TfrmSmooth", false},
    {"TfrmConvert", true}, {"TfrmOemAnsi", true}, {"TfrmTZ", true}, {"TfrmCRC", true},
    {"TfrmCrcFolder", true}, {"TfrmCalcFileSize", true}, {"TfrmCalcBlockSize", true},
    {"TfrmCalcStrSize", true}, {"TfrmNumber", true}, {"TfrmCountry", false},
    {"TfrmCard", false}, {"TfrmDllInfo", true}, {"TfrmHER", false}, {"TfrmRTTI", true},
    {"TfrmTreeListBox", false}, {"TfrmRichEdit", false}, {"TfrmRtfInfo", true},
    {"TfrmMemo", false}, {"TfrmXmlView", true}, {"TfrmXmlWeb", true}, {"TfrmXmlBuild", true},
    {"TfrmLV", false}, {"TfrmVL", false}, {"TfrmLB_Tree", false}, {"TfrmZeltFileHex", true},
    {"TfrmLB", false}, {"TfrmLBH", true}, {"TfrmC_B", false}, {"TfrmS_G", false},
    {"TfrmEdit", false}, {"TfrmImage", false}, {"TfrmWebBrowser", false},
    {"TfrmUrlElement", true}, {"TfrmDragDrop", false}, {"TfrmD_A_D", false},
    {"MessageDialog", true}, {"ShortcutReport", true}, {"HelpText", true}, {"FirstAid", true}, {"OfficeInfo", false}, {"ShellProperties", true}, {"HeaderText", true}, {"TfrmZ_Optn", true}, {"TfrmCompliance", true},
    {"TfrmWinStdFld", false}, {"TfrmNote", true}, {"TfrmKbdKey", false},
    {"TfrmZeltDtTm", true}, {"TfrmLoadIco", true}, {"TfrmSpecFldr", false},
};
// Several menu rows can name one entry point, yet such a name is listed here once: TfrmInputBox
// serves three input-box rows, and TfrmZeltMsg serves every kind row under Messages. FindToolEntry
// searches this table by name.
const size_t kToolEntryCount = sizeof kToolEntries / sizeof kToolEntries[0];

// Indexes the names by the handler's numeric value, so this list must keep the enum's order. Index
// 0 gives the empty name, and so does any value past the end, so the two cases cannot be told
// apart.
const char* MenuHandlerName(MenuHandler h) {
  static const char* const names[] = {
      "",
      "mnCommonClick",
      "LanguageClick",
      "mnPleaseWaitClick",
      "ExitClick",
      "mnWindowClick",
      "mnWindow_AppClick",
      "mnWindow_DialogClick",
      "mnWindow_SystemClick",
      "mnWindow_FoldersClick",
      "mnWindow_HardwareClick",
      "mnWindow_CdRomClick",
      "mnWindow_SnapshotClick",
      "mnWindow_GradientClick",
      "mnWindow_HelpClick",
      "mnPrograms_SytemClick",
      "mnPrograms_SysCalcClick",
      "mnPrograms_PropertiesClick",
      "mnPrograms_ShortcutClick",
      "mnPrograms_ContextMenuClick",
      "mnPrograms_ShellFileOperationClick",
      "mnPrograms_ArchiveClick",
      "mnPrograms_RxClick",
      "mnZelt_DialogClick",
      "mnZelt_RussianClick",
      "mnZelt_ModeleClick",
      "mnZelt_ConvertClick",
      "mnZelt_SundriesClick",
      "mnZelt_DLLClick",
      "mnComponentsClick",
      "mnTool_OptionsClick",
      "mnTool_ComplianceClick",
      "mnHelpClick",
  };
  const size_t i = static_cast<size_t>(h);
  return i < sizeof names / sizeof names[0] ? names[i] : "";
}

// Linear, case-sensitive search in table order. The first row with that exact name wins, and
// nullptr means no row has it. The key is the row's name, not its caption, so "mnExit" is found
// but "Exit" is not.
const MenuItemDef* FindMenuItem(const std::string& name) {
  for (size_t i = 0; i < kMenuItemCount; ++i)
    if (name == kMenuItems[i].name) return &kMenuItems[i];
  return nullptr;
}

// The tag column means different things for different handlers, so a tag is only meaningful
// together with its own row's handler; this returns a main value and a sub value.
DecodedTag DecodeMenuTag(MenuHandler handler, uint32_t tag) {
  switch (handler) {
    // Every row of these four handlers sets its tag with MenuTag, and the tag is read as its low
    // 16 bits and its high 16 bits.
    case MenuHandler::mnCommonClick:
    case MenuHandler::mnZelt_ModeleClick:
    case MenuHandler::mnWindow_FoldersClick:
    case MenuHandler::mnZelt_ConvertClick:
      // Example: 0x00020011 gives 17 and 2.
      return {tag & 0xFFFF, tag >> 16};
    // The system-program rows use plain numbers from 0 to 19, and only the low byte is kept, so a
    // tag of 0x113 would give 0x13.
    case MenuHandler::mnPrograms_SytemClick:
      return {tag & 0xFF, 0};
    // Plain tags pass through whole with a sub value of 0: the 224 or 249 on the Zelt dialog rows,
    // and the LanguageClick rows' 0 and 1, which equal zplEnglish and zplRussian.
    default:
      return {tag, 0};
  }
}

// The position in this list is the sub value. The second MenuTag arguments of the Messages rows (0
// for zmInfo through 10 for Note of warning) line up with this list, so the two must change
// together. A sub value of 11 or more gives nullptr.
const char* MessageKindForSub(uint32_t sub) {
  static const char* const kinds[] = {"zmInfo",         "zmError",        "zmWarning",
                                      "zmQuestion",     "zmCloseMessage", "zmAbortIgnored",
                                      "zmUserAbort",    "zmStopProcess",  "zmStopScanning",
                                      "zmConfirmation", "zmWarNote"};
  return sub < sizeof kinds / sizeof kinds[0] ? kinds[sub] : nullptr;
}

// Same linear, case-sensitive search as FindMenuItem, with nullptr for an unknown name. A row's
// entry-point name can be nullptr, so check it before calling, because building a std::string from
// a null pointer is undefined.
const ToolEntry* FindToolEntry(const std::string& name) {
  for (size_t i = 0; i < kToolEntryCount; ++i)
    if (name == kToolEntries[i].name) return &kToolEntries[i];
  return nullptr;
}

}  // namespace zelt
