// The dump and viewer windows and the find dialogs, each opened on a fixture file in both
// languages: a few lines checked, a find that hits and one that misses, closed with Esc.
#include <gtest/gtest.h>

#include <windows.h>

#include <commdlg.h>

#include <filesystem>
#include <fstream>

#include "ViewerScript.h"
#include "ui/Language.h"
#include "viewers/win/BinHexView.h"
#include "viewers/win/FindDialogs.h"
#include "viewers/win/Viewers.h"

namespace zelt::viewers {
namespace {

using testing::Click;
using testing::FindThreadWindow;
using testing::FixturePath;
using testing::PauseForScreenshot;
using testing::RunScript;
using testing::Script;

// Control ids of the find dialogs (FindDialogs.cpp) and the check window.
enum { idCombo = 102, idFind = 113, idHelp = 114, idWhole = 108, idCheckWordPressed = 102, idCheckCaseEnabled = 104,
       // Some values repeat, such as 102 and 113, because the find dialogs and the check window
       // are separate windows.
       idCheckDirUp = 111, idCheckSelected = 113, idCheckHelpVisible = 122, idCheckOk = 127 };

std::wstring Text(HWND hwnd) {
  // The buffer has room for the terminator. It is then cut to the number of characters actually
  // copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void TypeInCombo(HWND dialog, const wchar_t* text) {
  SetWindowTextW(GetDlgItem(dialog, idCombo), text);
  // SetWindowTextW does not send CBN_EDITCHANGE, so the notification is sent by hand and the
  // dialog reacts as if the text had been typed.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(idCombo, CBN_EDITCHANGE), 0);
}

std::function<bool()> WaitWindow(HWND& hwnd, const TextPair& caption) {
  // The handle is captured by reference, so later steps see the window found here. The step
  // returns false until a window of this thread has the caption in the current language.
  return [&hwnd, caption] {
    hwnd = FindThreadWindow(Utf8ToWideForTest(caption[InterfaceLanguage()]));
    if (hwnd) SetForegroundWindow(hwnd);
    return hwnd != nullptr;
  };
}

std::function<bool()> PressEsc(HWND& hwnd) {
  // The Esc key is posted, not sent, so the form handles it from its own message loop.
  return [&hwnd] { PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0); return true; };
}

class ViewerWindows : public ::testing::TestWithParam<tZeltParam_Language> {
 protected:
  void SetUp() override { SetInterfaceLanguage(GetParam()); }
  void TearDown() override { SetInterfaceLanguage(zplEnglish); }
  bool Russian() const { return GetParam() == zplRussian; }
};

TEST_P(ViewerWindows, MemoryDumpListsTheFileAndWarnsAbove64K) {
  const std::filesystem::path bigPath = std::filesystem::temp_directory_path() / L"zelt_65535.bin";
  // The file has 65535 bytes, all 'x'.
  std::ofstream(bigPath, std::ios::binary) << std::string(65535, 'x');
  const std::wstring big = bigPath.wstring();
  // Each file runs its own script, and the warning is checked only for the large one.
  for (const std::wstring& file : {FixturePath("hello16.bin"), big}) {
    Script s;
    HWND form = nullptr;
    std::wstring listing;
    s.steps = {WaitWindow(form, {"Hexadecimal Memory Dump   (max - 64Kb)", "Шестнадцатеричный Дамп Памяти   (max - 64Kb)"}),
               [&] {
                 HWND rich = FindWindowExW(form, nullptr, L"RichEdit20W", nullptr);
                 listing = rich ? Text(rich) : L"";
                 return listing.find(L"00000000") != std::wstring::npos;
               },
               PauseForScreenshot(), PressEsc(form)};
    RunScript(s, [&] { ShowHexMemoryDumpOf(nullptr, file); });
    ASSERT_FALSE(s.timedOut) << "stopped at step " << s.next;
    if (file == big) {
      ASSERT_EQ(s.messages.size(), 1u);
      EXPECT_EQ(s.messages[0], Russian() ? L"Длина файла больше 64 КБайт." : L"The length of the file is larger than 64 KB.");
      EXPECT_NE(listing.find(L"0000FFF0 | 78 78 78 78 78 78 78 78 | 78 78 78 78 78 78       | xxxxxxxxxxxxxx"),
                std::wstring::npos);
    } else {
      EXPECT_TRUE(s.messages.empty());
      // The bytes that cannot be printed are shown as bullets in the text column.
      EXPECT_NE(listing.find(L"00000000 | 48 65 6C 6C 6F 2C 20 77 | 6F 72 6C 64 21 0D 0A 00 | Hello, world!\u2022\u2022\u2022"),
                std::wstring::npos) << WideToUtf8ForTest(listing);
      EXPECT_NE(listing.find(L"00000010 | "), std::wstring::npos);  // the end-offset line
    }
  }
  std::filesystem::remove(bigPath);
}

TEST_P(ViewerWindows, ListBoxViewHasOneItemPerSixteenBytes) {
  Script s;
  HWND form = nullptr;
  LRESULT count = -1;
  std::wstring size;
  s.steps = {WaitWindow(form, {"Work with component:  \u201CListBox\u201D", "Работа с компонентом:  \u201CListBox\u201D"}),
             [&] {
               // Seventeen bytes at sixteen per item give 2 items. The size label shows the byte
               // count with spaces around it.
               count = SendMessageW(FindWindowExW(form, nullptr, L"ListBox", nullptr), LB_GETCOUNT, 0, 0);
               size = Text(GetDlgItem(form, 101));
               return true;
             },
             PauseForScreenshot(), PressEsc(form)};
  RunScript(s, [] { ShowListBoxHex(nullptr, FixturePath("seventeen.bin")); });
  ASSERT_FALSE(s.timedOut) << "stopped at step " << s.next;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(size, L"  17  ");
}

TEST_P(ViewerWindows, FileDumpExFindsWithTheBasicDialog) {
  Script s;
  HWND form = nullptr, view = nullptr, find = nullptr;
  std::string line;
  BinHexInfo hit{}, again{};
  s.answer = false;  // "Continue search?" answered No
  s.steps = {WaitWindow(form, {"Viewing of contents of the file in hexadecimal format",
                               "Просмотр содержимого файла в шестнадцатеричном формате"}),
             [&] {
               view = FindWindowExW(form, nullptr, kBinHexClass, nullptr);
               line = BinHex_GetLineText(view, 1);
               return true;
             },
             [&] { SendMessageW(form, WM_COMMAND, 303, 0); find = FindDialogHandle(FindMember::Basic); return find != nullptr; },
             [&] { TypeInCombo(find, L"ЁЛКА"); Click(find, idFind); hit = BinHex_GetInfo(view); return true; },
             // Posted to the view, so F3 reaches the window's key preview through the modal loop.
             [&] { PostMessageW(view, WM_KEYDOWN, VK_F3, 0); return true; },
             [&] { again = BinHex_GetInfo(view); return true; },
             PauseForScreenshot(),
             [&] { TypeInCombo(find, L"no such text"); Click(find, idFind); return true; },
             PressEsc(form)};
  RunScript(s, [] { ShowFileDumpEx(nullptr, FixturePath("mixed.bin")); });
  ASSERT_FALSE(s.timedOut) << "stopped at step " << s.next;
  EXPECT_EQ(line, "00000010: 10 11 12 13 14 15 16 17\xA6" "18 19 1A 1B 1C 1D 1E 1F \xA6 ................");
  EXPECT_EQ(hit.selStart, 269);   // "ёлка", any case
  EXPECT_EQ(again.selStart, 274); // "Ёлка": Search Again goes on after the hit
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_EQ(s.messages[0], Russian() ? L"Не удается найти строку «no such text».\r\rПродолжить поиск?\r"
                                     : L"Cannot find string «no such text».\r\rContinue search?\r");
}

TEST_P(ViewerWindows, FileDumpFindsWithTheSystemDialog) {
  Script s;
  HWND form = nullptr, view = nullptr, find = nullptr;
  BinHexInfo hit{};
  s.steps = {WaitWindow(form, {"View the file in hex/binary format", "Просмотр файла в шестнадцатеричном/двоичном формате"}),
             [&] { view = FindWindowExW(form, nullptr, kBinHexClass, nullptr); return view != nullptr; },
             [&] { SendMessageW(form, WM_COMMAND, 303, 0); return true; },
             [&] {
               // "#32770" is the system dialog class. Checking the owner makes sure this is the
               // form's own Find dialog and not another dialog on the desktop.
               find = FindWindowW(L"#32770", nullptr);
               return find && GetWindow(find, GW_OWNER) == form;
             },
             [&] {
               // 1152 is the find-what edit of the common Find dialog. Sending IDOK with
               // BN_CLICKED acts as pressing Find Next.
               SetDlgItemTextW(find, 1152, L"0123");
               SendMessageW(find, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(find, IDOK)));
               hit = BinHex_GetInfo(view);
               return true;
             },
             [&] { BinHex_SetMode(view, vbmodeBinary); return true; },
             PauseForScreenshot(),
             [&] { SetDlgItemTextW(find, 1152, L"missing");
                   SendMessageW(find, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(find, IDOK)));
                   return true; },
             PressEsc(form)};
  RunScript(s, [] { ShowFileDump(nullptr, FixturePath("mixed.bin")); });
  ASSERT_FALSE(s.timedOut) << "stopped at step " << s.next;
  // "0123" is found at offset 0x30 and selected over its 4 bytes.
  EXPECT_EQ(hit.selStart, 0x30);
  EXPECT_EQ(hit.selLength, 4);
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_NE(s.messages[0].find(L"«missing»"), std::wstring::npos);
}

TEST_P(ViewerWindows, CheckWindowShowsAndSavesTheParameters) {
  // The window reads the shared parameters when it opens and writes them back on OK, so they are
  // set before the script runs.
  FindParams& p = SharedFindParams();
  p.direction = fdInSelection;
  p.hiddenMask = 256;
  p.disabledMask = 128;
  p.options = foMatchCase;
  Script s;
  HWND form = nullptr;
  bool selected = false, helpVisible = false;
  s.steps = {WaitWindow(form, {"Checking \u201CZeltFindDialog\u201D", "Проверка \u201CZeltFindDialog\u201D"}),
             [&] {
               // With the in-selection direction, the selected box is checked. With hiddenMask at
               // 256, the help-visible box is checked.
               selected = IsDlgButtonChecked(form, idCheckSelected) == BST_CHECKED;
               helpVisible = IsDlgButtonChecked(form, idCheckHelpVisible) == BST_CHECKED;
               return true;
             },
             PauseForScreenshot(),
             // One change of each kind: an option pressed, a control disabled, another direction.
             [&] {
               // Each BM_CLICK flips one box in the window.
               for (int id : {idCheckWordPressed, idCheckCaseEnabled, idCheckDirUp})
                 SendMessageW(GetDlgItem(form, id), BM_CLICK, 0, 0);
               return true;
             },
             [&] { Click(form, idCheckOk); return true; }};
  bool ok = false;
  RunScript(s, [&] { ok = RunFindCheckWindow(nullptr, 0); });
  ASSERT_FALSE(s.timedOut) << "stopped at step " << s.next;
  EXPECT_TRUE(ok);
  EXPECT_TRUE(selected);
  EXPECT_TRUE(helpVisible);
  EXPECT_EQ(p.hiddenMask, 256);  // rebuilt from the boxes: the unchanged value kept, the changed ones taken
  // The match-case bit is added to disabledMask because its enabled box was cleared.
  EXPECT_EQ(p.disabledMask, 128 | 1 << fcMatchCase);
  EXPECT_EQ(p.options, foMatchCase | foWholeWord);
  EXPECT_EQ(p.direction, fdUp);
}

TEST_P(ViewerWindows, FullAndModalFindDialogs) {
  // Help shown and enabled by bits 8 and 7; everything else visible and enabled.
  ConfigureFindDialog(fdDown, foWholeWord, 128, 256);
  int notifications = 0;
  // The callback counts notifications: one for Find and one for closing.
  SharedFindParams().notification = [&] { ++notifications; };
  ShowFindDialog(FindMember::Full, nullptr, fpDefault);
  HWND full = FindDialogHandle(FindMember::Full);
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(full, idHelp)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(full, idHelp)));
  EXPECT_EQ(IsDlgButtonChecked(full, idWhole), BST_CHECKED);
  // The controls with ids 104 through 110 must all be visible and enabled.
  for (int id = 104; id <= 110; ++id) {
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(full, id)) && IsWindowEnabled(GetDlgItem(full, id))) << id;
  }
  if (const char* show = std::getenv("ZELT_SHOW_MS")) {  // for a screenshot
    // Messages keep being dispatched for the requested number of milliseconds. The signed
    // difference keeps the loop right even when GetTickCount wraps.
    const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(show));
    MSG m;
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
      Sleep(10);
    }
  }
  TypeInCombo(full, L"  abc ");
  Click(full, idFind);
  // The text is stored exactly as typed, with its spaces.
  EXPECT_EQ(SharedFindParams().text, L"  abc ");
  EXPECT_EQ(SharedFindParams().richEditFlags, kRichWholeWord);
  EXPECT_TRUE(SharedFindParams().searchRequested);
  EXPECT_EQ(notifications, 1);
  // WM_CLOSE is posted and then the queue is drained, so the close is handled before the checks
  // below.
  PostMessageW(full, WM_CLOSE, 0, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_FALSE(IsWindowVisible(full));  // hidden, not freed
  EXPECT_TRUE(IsWindow(full));
  // Closing clears the search request and sends the second notification.
  EXPECT_FALSE(SharedFindParams().searchRequested);
  EXPECT_EQ(notifications, 2);
  // The callback is cleared because it refers to the local counter, which goes out of scope.
  SharedFindParams().notification = nullptr;

  // The modal member: an empty text is refused, then Find confirms.
  Script m;
  HWND modal = nullptr;
  m.steps = {WaitWindow(modal, {"Find the specified text.", "Найти указанный текст."}),
             [&] { TypeInCombo(modal, L"   "); Click(modal, idFind); return true; },
             PauseForScreenshot(),
             [&] { TypeInCombo(modal, L"xyz"); Click(modal, idFind); return true; }};
  bool found = false;
  // The dialog returns true after Find, and stores the typed text and the fdUp direction it was
  // given.
  RunScript(m, [&] { found = RunModalFindDialog(nullptr, fdUp, 0, fpDefault, 0, 0); });
  ASSERT_FALSE(m.timedOut) << "stopped at step " << m.next;
  EXPECT_TRUE(found);
  EXPECT_EQ(SharedFindParams().text, L"xyz");
  EXPECT_EQ(SharedFindParams().direction, fdUp);
  ASSERT_EQ(m.messages.size(), 1u);
  EXPECT_EQ(m.messages[0], Russian() ? L"Строка для поиска не может быть пустой" : L"The search string cannot be empty");
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerWindows, ::testing::Values(zplEnglish, zplRussian));

}  // namespace
}  // namespace zelt::viewers
