// The hex windows and the archive information window through the real program, in both
// languages: each opens on a fixture file from its menu command, shows the expected lines (read
// through the automation channel), finds what is there and reports what is not, and closes
// with Esc.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "base/Utf.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

// Control and command identifiers of the windows driven here.
enum { idMsgTitle = 101, idMsgOk = 102, idMsgClose = 104 };                    // winui/ZeltMsg.cpp
enum { idFindCombo = 102, idFindBegin = 106, idFindHexMode = 112, idFindButton = 113,
       idFindClose = 115 };                                                        // FindDialogs.cpp
enum { idHexOpen = 101, pmHexFind = 300 };                                         // FileHex.cpp
enum { cmDumpFind = 303 };                                                         // FileDump.cpp
enum { idArchiveOpen = 100 };                                                      // ArchiveInfoWindow.h
enum { idSysFindText = 0x480 };                                                    // the system's find dialog

AppOptions OptionsFor(bool russian) { return {russian, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""}; }

// 37 bytes: text, control bytes, Cyrillic capitals (code page 1251), 0x7F and 0xA6.
const std::string kHexBytes = std::string("Hello, world!\r\n\0", 16) + "\xCF\xD0\xC8\xC2\xC5\xD2\x7F\xA6" +
                              "abcdefgh" + "xyz\r\n";

std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wstringstream in(text);
  for (std::wstring line; std::getline(in, line, L'\n');) lines.push_back(line);
  return lines;
}

class ViewerArchiveWindows : public ::testing::TestWithParam<bool> {
 protected:
  bool Russian() const { return GetParam(); }
  std::string Suffix() const { return Russian() ? "_ru" : "_en"; }
  const wchar_t* Pick(const wchar_t* en, const wchar_t* ru) const { return Russian() ? ru : en; }

  // One program per language for the whole suite: each test opens and closes its own windows.
  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  void SetUp() override {
    app_ = &SharedApp::Get(Russian() ? "viewers_ru" : "viewers_en", OptionsFor(Russian()));
    ASSERT_TRUE(app_->Running());
    hexFile_ = app_->PathInFolder(L"sample.bin");
    HANDLE h = CreateFileW(hexFile_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, kHexBytes.data(), static_cast<DWORD>(kHexBytes.size()), &written, nullptr);
    CloseHandle(h);
  }
  void TearDown() override { EXPECT_TRUE(SharedApp::Release(*app_)); }

  // A copy of an archive fixture in the program's folder.
  std::wstring Fixture(const std::string& name) const {
    const std::wstring target = app_->PathInFolder(Widen(name));
    const std::wstring source = L"Z:" + Widen(std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/archive/" + name);
    CopyFileW(source.c_str(), target.c_str(), FALSE);
    return target;
  }

  // A new visible window of `cls` that was not in `before`.
  HWND WaitNewOfClass(const std::set<HWND>& before, const wchar_t* cls) const {
    HWND found = nullptr;
    AppDriver::WaitFor([&] {
      for (HWND h : app_->TopWindows()) {
        wchar_t name[64] = {};
        GetClassNameW(h, name, 63);
        if (!before.count(h) && IsWindowVisible(h) && std::wstring(name) == cls) found = h;
      }
      return found != nullptr;
    });
    return found;
  }

  // Opens a tool window whose command (or first activation) asks for a file with the open
  // dialog, answers it with `file` and returns the window captioned `caption`.
  HWND OpenWithFile(const char* menuItem, const std::wstring& file, const std::wstring& caption) const {
    const auto before = app_->WindowSet();
    app_->PostCommand(AppDriver::CommandOf(menuItem));
    HWND dialog = WaitNewOfClass(before, L"#32770");
    if (!dialog) return nullptr;
    AppDriver::AnswerOpenDialog(dialog, file);
    return app_->WaitForTopWindow(caption);
  }

  std::vector<std::wstring> Lines(HWND window) const { return SplitLines(app_->Query(window, winui::kQueryLines)); }

  // Waits until line `index` of the window reads `want`.
  bool WaitLine(HWND window, size_t index, const std::wstring& want) const {
    return AppDriver::WaitFor([&] {
      const auto lines = Lines(window);
      return lines.size() > index && lines[index] == want;
    }, 5000);
  }

  // Scrolls the window's view (a child of `viewClass`) to its end; true once its last line
  // starts with `lastLine`.
  bool ScrollToEnd(HWND window, const wchar_t* viewClass, const std::wstring& lastLine) const {
    HWND view = FindWindowExW(window, nullptr, viewClass, nullptr);
    if (!view) return false;
    PostMessageW(view, WM_VSCROLL, SB_BOTTOM, 0);
    return AppDriver::WaitFor([&] {
      const auto lines = Lines(window);
      return !lines.empty() && lines.back().rfind(lastLine, 0) == 0;
    }, 5000);
  }

  // The program's message window: its text; closes it with Yes or with Esc. `timeoutMs` is
  // how long the work before it may take.
  std::wstring AnswerMessage(bool yes, DWORD timeoutMs = 15000) const {
    HWND message = nullptr;
    // Found as soon as it exists; read once its text is set.
    AppDriver::WaitFor([&] {
      message = app_->FindTopWindow(L"", L"TfrmZeltMsg");
      return message && !AppDriver::TextOf(GetDlgItem(message, idMsgTitle)).empty();
    }, timeoutMs);
    if (!message) return L"(no message)";
    const std::wstring text = AppDriver::TextOf(GetDlgItem(message, idMsgTitle));
    AppDriver::SaveScreenIfAsked("message" + Suffix());
    if (yes) PostMessageW(message, WM_COMMAND, idMsgOk, 0);
    else AppDriver::PressKey(GetDlgItem(message, idMsgClose), VK_ESCAPE);
    AppDriver::WaitFor([&] { return !IsWindow(message); });
    return text;
  }

  // Types `text` into one of the library's find dialogs and presses Find.
  static void Find(HWND dialog, const std::wstring& text) {
    SendMessageTimeoutW(GetDlgItem(dialog, idFindCombo), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_NORMAL, 5000, nullptr);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idFindButton, BN_CLICKED), 0);
  }

  static bool EscCloses(HWND window) {
    AppDriver::PressKey(window, VK_ESCAPE);
    return AppDriver::WaitFor([&] { return !IsWindow(window); });
  }

  AppDriver* app_ = nullptr;
  std::wstring hexFile_;
};

// The whole-file hex view's lines (and of the file viewers, whose control draws the same).
const std::wstring kHexLine0 = L"00000000: 48 65 6C 6C 6F 2C 20 77¦6F 72 6C 64 21 0D 0A 00 ¦ Hello, world!...";
const std::wstring kHexLine1 = L"00000010: CF D0 C8 C2 C5 D2 7F A6¦61 62 63 64 65 66 67 68 ¦ ПРИВЕТ.¦abcdefgh";
const std::wstring kHexLine2 = L"00000020: 78 79 7A 0D 0A         ¦                        ¦ xyz..           ";

TEST_P(ViewerArchiveWindows, MemoryDumpListsTheFileInColour) {
  HWND window = OpenWithFile("mnZelt_HexDump", hexFile_,
                             Pick(L"Hexadecimal Memory Dump   (max - 64Kb)", L"Шестнадцатеричный Дамп Памяти   (max - 64Kb)"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitLine(window, 0, L"00000000 | 48 65 6C 6C 6F 2C 20 77 | 6F 72 6C 64 21 0D 0A 00 | Hello, world!•••"));
  const auto lines = Lines(window);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], L"00000010 | CF D0 C8 C2 C5 D2 7F A6 | 61 62 63 64 65 66 67 68 | ПРИВЕТ\x7F¦abcdefgh");
  EXPECT_EQ(lines[2], L"00000020 | 78 79 7A 0D 0A          |                         | xyz••");
  // Offsets bold navy, separators bold silver, bytes black, characters blue.
  const std::wstring runs = app_->Query(window, winui::kQueryRichText);
  EXPECT_EQ(runs.find(L"000080\tB\t10\t00000000\n"), 0u) << runs.substr(0, 200);
  EXPECT_NE(runs.find(L"C0C0C0\tB\t10\t | \n000000\t\t10\t48 65 6C"), std::wstring::npos);
  EXPECT_NE(runs.find(L"0000FF\t\t10\tHello, world!•••"), std::wstring::npos) << runs.substr(0, 400);
  AppDriver::SaveScreenIfAsked("hex_memory_dump" + Suffix());
  EXPECT_TRUE(EscCloses(window));
}

TEST_P(ViewerArchiveWindows, ListBoxViewBuildsItsLinesFromTheFile) {
  HWND window = OpenWithFile("mnComp_ListBoxDump", hexFile_,
                             Pick(L"Work with component:  “ListBox”", L"Работа с компонентом:  “ListBox”"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitLine(window, 0, L"top\t0"));
  const auto lines = Lines(window);
  ASSERT_EQ(lines.size(), 4u);  // three lines of 16, 16 and 5 bytes
  // Control bytes stand as themselves; the channel shows them as control pictures.
  EXPECT_EQ(lines[1], L" 00000000: 48 65 6C 6C 6F 2C 20 77|6F 72 6C 64 21 0D 0A 00 | Hello, world!␍␊␀");
  EXPECT_EQ(lines[2], L" 00000010: CF D0 C8 C2 C5 D2 7F A6|61 62 63 64 65 66 67 68 | ПРИВЕТ\x7F¦abcdefgh");
  EXPECT_EQ(lines[3], L" 00000020: 78 79 7A 0D 0A         |                        | xyz␍␊           ");
  AppDriver::SaveScreenIfAsked("hex_listbox" + Suffix());
  EXPECT_TRUE(EscCloses(window));

  // A file past 4 GiB (sparse, so it reads as zeros): End reaches its last line, whose offset
  // needs nine digits.
  const std::wstring big = app_->PathInFolder(L"big.bin");
  HANDLE h = CreateFileW(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size{};
  size.QuadPart = (5LL << 30) + 5;
  SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
  SetEndOfFile(h);
  CloseHandle(h);
  window = OpenWithFile("mnComp_ListBoxDump", big, Pick(L"Work with component:  “ListBox”", L"Работа с компонентом:  “ListBox”"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(ScrollToEnd(window, L"ListBox", L" 140000000: 00 00 00 00 00 "))
      << WideToUtf8(app_->Query(window, winui::kQueryLines));
  AppDriver::SaveScreenIfAsked("hex_listbox_5gib" + Suffix());
  EXPECT_TRUE(EscCloses(window));
  DeleteFileW(big.c_str());
}

TEST_P(ViewerArchiveWindows, FileViewerFindsWithTheSystemDialogAndAsksToContinue) {
  HWND window = OpenWithFile("mnZelt_HexBin", hexFile_,
                             Pick(L"View the file in hex/binary format", L"Просмотр файла в шестнадцатеричном/двоичном формате"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitLine(window, 1, kHexLine0));
  EXPECT_EQ(Lines(window)[2], kHexLine1);
  const auto before = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, cmDumpFind, 0);
  HWND dialog = WaitNewOfClass(before, L"#32770");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(GetDlgItem(dialog, IDOK)) == Pick(L"&Find Next", L"Найти &далее"); }));
  auto findNext = [&](const wchar_t* text) {
    SendMessageTimeoutW(GetDlgItem(dialog, idSysFindText), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                        5000, nullptr);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  findNext(L"WORLD");  // without match case
  EXPECT_TRUE(WaitLine(window, 0, L"top\t0\t7\t5"));
  AppDriver::SaveScreenIfAsked("hex_file_dump" + Suffix());
  findNext(L"absent");
  EXPECT_EQ(AnswerMessage(true), Pick(L"Cannot find string «absent».\r\n\r\nContinue search?\r\n",
                                      L"Не удается найти строку «absent».\r\n\r\nПродолжить поиск?\r\n"));
  // Yes searched again from the start, and missed again.
  EXPECT_EQ(AnswerMessage(false), Pick(L"Cannot find string «absent».\r\n\r\nContinue search?\r\n",
                                       L"Не удается найти строку «absent».\r\n\r\nПродолжить поиск?\r\n"));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  AppDriver::WaitFor([&] { return !IsWindowVisible(dialog); });
  EXPECT_TRUE(EscCloses(window));
}

TEST_P(ViewerArchiveWindows, ExtendedFileViewerFindsWithTheBasicDialog) {
  HWND window = OpenWithFile("mnZelt_HexBinEx", hexFile_,
                             Pick(L"Viewing of contents of the file in hexadecimal format",
                                  L"Просмотр содержимого файла в шестнадцатеричном формате"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitLine(window, 3, kHexLine2));
  const auto before = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, cmDumpFind, 0);
  HWND dialog = app_->WaitNewWindow(before);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AppDriver::TextOf(dialog), Pick(L"Find the specified text", L"Найти указанный текст"));
  Find(dialog, L"привет");  // Cyrillic letters fold too
  EXPECT_TRUE(WaitLine(window, 0, L"top\t0\t16\t6"));
  AppDriver::SaveScreenIfAsked("hex_file_dump_ex" + Suffix());
  Find(dialog, L"nowhere");
  EXPECT_EQ(AnswerMessage(false), Pick(L"Cannot find string «nowhere».\r\n\r\nContinue search?\r\n",
                                       L"Не удается найти строку «nowhere».\r\n\r\nПродолжить поиск?\r\n"));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idFindClose, BN_CLICKED), 0);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindowVisible(dialog); }));
  EXPECT_TRUE(EscCloses(window));
}

// A 2 GiB file (sparse) in the extended viewer, scrolled to its end and searched through
// without a hit: the program's private memory grows by far less than the file (at most 64 MiB).
TEST_P(ViewerArchiveWindows, LargeFileViewStaysWithinItsMemory) {
  const std::wstring big = app_->PathInFolder(L"two_gib.bin");
  HANDLE h = CreateFileW(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size{};
  size.QuadPart = 2LL << 30;
  SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
  SetEndOfFile(h);
  CloseHandle(h);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, app_->ProcessId());
  ASSERT_NE(process, nullptr);
  PROCESS_MEMORY_COUNTERS before{}, after{};
  ASSERT_TRUE(K32GetProcessMemoryInfo(process, &before, sizeof before));

  HWND window = OpenWithFile("mnZelt_HexBinEx", big,
                             Pick(L"Viewing of contents of the file in hexadecimal format",
                                  L"Просмотр содержимого файла в шестнадцатеричном формате"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(ScrollToEnd(window, L"TZeltBinHex", L"7FFFFFF0: 00 00 00 00 00 00 00 00"))
      << WideToUtf8(app_->Query(window, winui::kQueryLines));
  const auto windows = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, cmDumpFind, 0);
  HWND dialog = app_->WaitNewWindow(windows);
  ASSERT_NE(dialog, nullptr);
  Find(dialog, L"nowhere");
  // The search went through the whole file and said so (not a read error); reading 2 GiB
  // takes a while on a busy machine.
  EXPECT_EQ(AnswerMessage(false, 180000), Pick(L"Cannot find string «nowhere».\r\n\r\nContinue search?\r\n",
                                       L"Не удается найти строку «nowhere».\r\n\r\nПродолжить поиск?\r\n"));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idFindClose, BN_CLICKED), 0);
  ASSERT_TRUE(K32GetProcessMemoryInfo(process, &after, sizeof after));
  CloseHandle(process);
  const double grownMiB = (static_cast<double>(after.PeakPagefileUsage) - before.PagefileUsage) / (1 << 20);
  std::printf("[ info     ] private memory grew by %.1f MiB at most while a 2 GiB file was searched\n", grownMiB);
  EXPECT_LT(grownMiB, 64.0);
  EXPECT_TRUE(EscCloses(window));
  DeleteFileW(big.c_str());
}

TEST_P(ViewerArchiveWindows, HexFileViewSearchesUntilCompleteThenRestarts) {
  const auto before = app_->WindowSet();
  HWND window = app_->OpenFromMenu("mnComp_ListBoxHex");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(AppDriver::TextOf(window), Pick(L"Hexadecimal representation file", L"Шестнадцатеричное представление файла"));
  AppDriver::SaveScreenIfAsked("hex_file_view_empty" + Suffix());
  const auto withView = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, idHexOpen, 0);
  HWND open = WaitNewOfClass(withView, L"#32770");
  ASSERT_NE(open, nullptr);
  AppDriver::AnswerOpenDialog(open, hexFile_);
  ASSERT_TRUE(WaitLine(window, 1, kHexLine0));
  EXPECT_EQ(Lines(window)[3], kHexLine2);

  const auto withFile = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, pmHexFind, 0);
  HWND dialog = app_->WaitNewWindow(withFile);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AppDriver::TextOf(dialog), Pick(L"Find the specified text.", L"Найти указанный текст."));
  SendMessageTimeoutW(GetDlgItem(dialog, idFindHexMode), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr);
  Find(dialog, L"0d0A");  // CR LF: at 13, then at 35
  EXPECT_TRUE(WaitLine(window, 0, L"top\t0\t13\t2"));
  AppDriver::SaveScreenIfAsked("hex_file_view" + Suffix());
  Find(dialog, L"0d0A");
  EXPECT_TRUE(WaitLine(window, 0, L"top\t0\t35\t2"));
  Find(dialog, L"0d0A");  // none after the last
  EXPECT_EQ(AnswerMessage(false), Pick(L"Search complete", L"Поиск завершен"));
  // The dialog now starts from the beginning, so the next Find hits the first CR LF again.
  EXPECT_TRUE(AppDriver::WaitFor([&] {
    DWORD_PTR checked = 0;
    SendMessageTimeoutW(GetDlgItem(dialog, idFindBegin), BM_GETCHECK, 0, 0, SMTO_NORMAL, 5000, &checked);
    return checked == BST_CHECKED;
  }));
  Find(dialog, L"0d0A");
  EXPECT_TRUE(WaitLine(window, 0, L"top\t0\t13\t2"));
  Find(dialog, L"0d0");  // odd
  EXPECT_EQ(AnswerMessage(false), Pick(L"Number of characters is odd", L"Количество символов нечетное"));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idFindClose, BN_CLICKED), 0);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindowVisible(dialog); }));
  EXPECT_TRUE(EscCloses(window));
  EXPECT_TRUE(app_->CloseNewWindows(before));
}

TEST_P(ViewerArchiveWindows, ArchiveInformationListsZipAndRar) {
  const std::wstring caption = Pick(L"View information from backup file", L"Просмотр информации из архивного файла");
  HWND window = OpenWithFile("mnPrg_Archve_Info", Fixture("basic.zip"), caption);
  ASSERT_NE(window, nullptr);
  auto has = [&](const std::wstring& line) {
    return AppDriver::WaitFor([&] {
      for (const auto& l : Lines(window))
        if (l == line) return true;
      return false;
    }, 5000);
  };
  EXPECT_TRUE(has(L"0\treadme.txt"));
  EXPECT_TRUE(has(L"0\tДокументы/отчёт.txt"));
  EXPECT_TRUE(has(Pick(L"2\tComment:  Archive comment line", L"2\tКомментарий:  Archive comment line")));
  EXPECT_TRUE(has(Pick(L"1\t                         Compression method:  DEF",
                       L"1\t                         Метод сжатия:  DEF")));
  AppDriver::SaveScreenIfAsked("archive_zip" + Suffix());

  const auto before = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, idArchiveOpen, 0);
  HWND open = WaitNewOfClass(before, L"#32770");
  ASSERT_NE(open, nullptr);
  AppDriver::AnswerOpenDialog(open, Fixture("basic.rar"));
  EXPECT_TRUE(has(L"0\treadme.txt"));
  EXPECT_TRUE(has(Pick(L"1\t                         Compression method:  Saving without compression",
                       L"1\t                         Метод сжатия:  Сохранение без сжатия")));
  AppDriver::SaveScreenIfAsked("archive_rar" + Suffix());
  EXPECT_TRUE(EscCloses(window));
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerArchiveWindows, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace zelt::gui
