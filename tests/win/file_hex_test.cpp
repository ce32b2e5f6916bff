// The hex file view on a fixture file, in both languages: its lines, a hexadecimal find that
// hits, one that misses ("Search complete" and a restart from the beginning), a text find
// without regard to case, and Esc closes.
#include <gtest/gtest.h>

#include "ViewerScript.h"
#include "ui/Language.h"
#include "viewers/win/BinHexView.h"
#include "viewers/win/FindDialogs.h"
#include "viewers/win/Viewers.h"

namespace zelt::viewers {
namespace {

using testing::Click;
using testing::RunScript;
using testing::Script;

// Control ids of the hex member (see FindDialogs.cpp).
enum { idCombo = 102, idDown = 104, idBegin = 106, idTextMode = 111, idHexMode = 112, idFind = 113 };

struct Language {
  tZeltParam_Language language;
  const wchar_t* title;
  const wchar_t* searchComplete;
};

class FileHexView : public ::testing::TestWithParam<Language> {};

TEST_P(FileHexView, ShowsLinesFindsAndClosesWithEsc) {
  SetInterfaceLanguage(GetParam().language);
  Script s;
  HWND form = nullptr, view = nullptr, find = nullptr;
  std::string firstLine;
  BinHexInfo afterHit{}, afterRestart{}, afterText{};
  auto search = [&](const wchar_t* text, bool hex, bool fromStart = false) {
    SendMessageW(GetDlgItem(find, idBegin), BM_SETCHECK, fromStart ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(GetDlgItem(find, idDown), BM_SETCHECK, fromStart ? BST_UNCHECKED : BST_CHECKED, 0);
    SetWindowTextW(GetDlgItem(find, idCombo), text);
    SendMessageW(find, WM_COMMAND, MAKEWPARAM(idCombo, CBN_EDITCHANGE), 0);  // as typing does
    SendMessageW(GetDlgItem(find, idHexMode), BM_SETCHECK, hex ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(GetDlgItem(find, idTextMode), BM_SETCHECK, hex ? BST_UNCHECKED : BST_CHECKED, 0);
    Click(find, idFind);
  };
  s.steps = {
      [&] {
        if (!(form = testing::FindThreadWindow(GetParam().title))) return false;
        SetForegroundWindow(form);
        return true;
      },
      [&] {
        view = FindWindowExW(form, nullptr, kBinHexClass, nullptr);
        if (!view || !IsWindowVisible(view)) return false;
        firstLine = BinHex_GetLineText(view, 0);
        return true;
      },
      testing::PauseForScreenshot(),
      [&] {
        SendMessageW(form, WM_COMMAND, 300, 0);  // pmFind, the first item of the Search menu
        find = FindDialogHandle(FindMember::Hex);
        return find && IsWindowVisible(find);
      },
      [&] { search(L"0D0A", true); afterHit = BinHex_GetInfo(view); return true; },
      testing::PauseForScreenshot(),
      [&] { search(L"DEADBEEF", true); return true; },
      [&] {  // after "Search complete" the dialog says "From the beginning"
        const bool restart = SendMessageW(GetDlgItem(find, idBegin), BM_GETCHECK, 0, 0) == BST_CHECKED;
        search(L"0D0A", true, restart);
        afterRestart = BinHex_GetInfo(view);
        return true;
      },
      [&] { search(L"ёЛКА", false, true); afterText = BinHex_GetInfo(view); return true; },
      [&] { PostMessageW(form, WM_KEYDOWN, VK_ESCAPE, 0); return true; },
  };
  RunScript(s, [] { ShowHexFileView(nullptr, 3, 4, testing::FixturePath("mixed.bin")); });
  SetInterfaceLanguage(zplEnglish);

  ASSERT_FALSE(s.timedOut) << "stopped at step " << s.next;
  EXPECT_EQ(firstLine, "00000000: 00 01 02 03 04 05 06 07\xA6" "08 09 0A 0B 0C 0D 0E 0F \xA6 ................");
  // mixed.bin: bytes 0-255, then the 1251 text (CR LF at 0x116), then digits.
  EXPECT_EQ(afterHit.selStart, 0x116);
  EXPECT_EQ(afterHit.selLength, 2);
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_EQ(s.messages[0], GetParam().searchComplete);
  EXPECT_EQ(afterRestart.selStart, 0x116);  // found again from the beginning
  EXPECT_EQ(afterText.selStart, 269);       // "ёлка", found without regard to case
  EXPECT_FALSE(IsWindow(form));
}

INSTANTIATE_TEST_SUITE_P(Languages, FileHexView,
                         ::testing::Values(Language{zplEnglish, L"Hexadecimal representation file", L"Search complete"},
                                           Language{zplRussian, L"Шестнадцатеричное представление файла",
                                                    L"Поиск завершен"}));

}  // namespace
}  // namespace zelt::viewers
