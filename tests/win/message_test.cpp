/*
 * Tests the message box, the warning window and the archive notice, each checked from inside its
 * own modal loop. WhenShown stores a window class and an action in globals and starts a thread
 * timer; each tick looks for a visible window of that class on this thread and, once found, stops
 * the timer and runs the action, which inspects the window and posts the command that ends it.
 * Table rows give each message kind's visible buttons and captions in both languages and each
 * button's result, so a single loop checks every case. WhenShown must be called before the
 * blocking call it waits for.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/Utf.h"
#include "winui/ZeltMsg.h"

namespace zelt::winui {
namespace {

// Button ids of the message window; 101, used directly below, is its text label.
enum { idOk = 102, idNo = 103, idClose = 104 };

// Runs `act` on the message window once it is shown (from a timer inside its modal loop).
std::function<void(HWND)> g_act;
std::wstring g_class;
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  HWND found = nullptr;
  // The lambda captures nothing so it converts to a WNDENUMPROC; the match goes out through the
  // LPARAM pointer and FALSE stops at the first hit.
  EnumThreadWindows(GetCurrentThreadId(), [](HWND hwnd, LPARAM l) -> BOOL {
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 63);
    if (g_class == cls && IsWindowVisible(hwnd)) {
      *reinterpret_cast<HWND*>(l) = hwnd;
      return FALSE;
    }
    return TRUE;
  }, reinterpret_cast<LPARAM>(&found));
  // Not shown yet: the timer stays and the search runs again 30 ms later.
  if (!found) return;
  // The timer is killed before acting, so the action runs once even while the window is still up.
  KillTimer(nullptr, id);
  g_act(found);
}
void WhenShown(const wchar_t* cls, std::function<void(HWND)> act) {
  g_class = cls;
  g_act = std::move(act);
  // With no window, SetTimer picks a new id that reaches OnTimer as `id`; the callback only fires
  // while some loop dispatches messages, here the modal loop of the window under test.
  SetTimer(nullptr, 0, 30, OnTimer);
}

std::wstring Text(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 255);
  return buffer;
}
// A missing control counts as not visible.
bool Visible(HWND form, int id) { HWND b = GetDlgItem(form, id); return b && IsWindowVisible(b); }

struct Action {
  const char* name;
  std::function<void(HWND)> act;
};
const Action kPressOk{"Yes", [](HWND f) { PostMessageW(f, WM_COMMAND, idOk, 0); }};
const Action kPressNo{"No", [](HWND f) { PostMessageW(f, WM_COMMAND, idNo, 0); }};
const Action kPressClose{"Close", [](HWND f) { PostMessageW(f, WM_COMMAND, idClose, 0); }};
// Esc goes to the Close button rather than the form, so a pass needs the key to reach the form
// from a control.
const Action kPressEsc{"Esc", [](HWND f) { PostMessageW(GetDlgItem(f, idClose), WM_KEYDOWN, VK_ESCAPE, 1); }};
const Action kCloseBox{"close box", [](HWND f) { PostMessageW(f, WM_SYSCOMMAND, SC_CLOSE, 0); }};

struct KindCase {
  tZeltMessage kind;
  // For okEn and noEn, nullptr means the button must be hidden; only the Close caption varies in
  // Russian, since Yes and No always read Да and Нет there.
  const wchar_t* okEn;       // nullptr = hidden
  const wchar_t* noEn;
  const wchar_t* closeEn;
  const wchar_t* closeRu;
};
const KindCase kKinds[] = {
    {zmInfo, nullptr, nullptr, L"Close", L"Закрыть"},
    {zmError, nullptr, nullptr, L"Close", L"Закрыть"},
    {zmWarning, L"Yes", nullptr, L"Cancel", L"Отменить"},
    {zmQuestion, L"Yes", nullptr, L"No", L"Нет"},
    {zmCloseMessage, L"Yes", nullptr, L"Cancel", L"Отменить"},
    {zmAbortIgnored, nullptr, nullptr, L"Cancel", L"Отменить"},
    {zmUserAbort, nullptr, nullptr, L"Close", L"Закрыть"},
    {zmStopProcess, L"Yes", nullptr, L"No", L"Нет"},
    {zmStopScanning, nullptr, nullptr, L"Cancel", L"Отменить"},
    {zmConfirmation, L"Yes", L"No", L"Cancel", L"Отменить"},
    {zmWarNote, nullptr, nullptr, L"Close", L"Закрыть"},
};

TEST(ZeltMessage, EveryKindShowsItsButtonsInBothLanguages) {
  for (const auto lang : {zplEnglish, zplRussian}) {
    SetInterfaceLanguage(lang);
    for (const auto& c : kKinds) {
      SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " lang " << int(lang));
      // c and lang are captured by reference; the action runs inside ZeltMessage on the next
      // statement, while both still live.
      WhenShown(L"TfrmZeltMsg", [&](HWND f) {
        EXPECT_EQ(Text(f), L"ZeltUnitType");
        EXPECT_EQ(Visible(f, idOk), c.okEn != nullptr);
        EXPECT_EQ(Visible(f, idNo), c.noEn != nullptr);
        EXPECT_EQ(Text(GetDlgItem(f, idClose)), lang == zplRussian ? c.closeRu : c.closeEn);
        if (c.okEn) {
          EXPECT_EQ(Text(GetDlgItem(f, idOk)), lang == zplRussian ? L"Да" : c.okEn);
        }
        if (c.noEn) {
          EXPECT_EQ(Text(GetDlgItem(f, idNo)), lang == zplRussian ? L"Нет" : c.noEn);
        }
        EXPECT_EQ(Text(GetDlgItem(f, 101)), L"Some text");
        RECT r{};
        GetWindowRect(f, &r);
        // Confirmation shows three buttons, so its minimum width is 300 instead of 218.
        EXPECT_GE(r.right - r.left, c.kind == zmConfirmation ? 300 : 218);
        EXPECT_GE(r.bottom - r.top, 114);
        // The buttons stay inside the window.
        RECT b{}, client{};
        GetWindowRect(GetDlgItem(f, idClose), &b);
        GetClientRect(f, &client);
        // A null source maps the button's screen rectangle, two POINTs, into the client
        // coordinates of f.
        MapWindowPoints(nullptr, f, reinterpret_cast<POINT*>(&b), 2);
        EXPECT_LE(b.right, client.right);
        EXPECT_LE(b.bottom, client.bottom);
        PostMessageW(f, WM_COMMAND, idClose, 0);
      });
      ZeltMessage(c.kind, "Some text");
    }
  }
  SetInterfaceLanguage(zplEnglish);
}

TEST(ZeltMessage, ResultsOfEachButton) {
  // confirmed is what ZeltMessage returns and choseNo what ZeltMessageChoseNo reports after it; No
  // on a confirmation still confirms but sets choseNo.
  struct Case { tZeltMessage kind; const Action* action; bool confirmed; bool choseNo; } cases[] = {
      {zmQuestion, &kPressOk, true, false},      {zmQuestion, &kPressClose, false, false},
      {zmQuestion, &kPressEsc, false, false},    {zmConfirmation, &kPressOk, true, false},
      {zmConfirmation, &kPressNo, true, true},   {zmConfirmation, &kPressClose, false, false},
      {zmConfirmation, &kPressEsc, false, false}, {zmConfirmation, &kCloseBox, false, false},
      {zmWarning, &kPressOk, true, false},       {zmInfo, &kPressEsc, false, false},
      {zmStopProcess, &kPressOk, true, false},   {zmCloseMessage, &kPressClose, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " " << c.action->name);
    WhenShown(L"TfrmZeltMsg", c.action->act);
    EXPECT_EQ(ZeltMessage(c.kind, "Question?"), c.confirmed);
    EXPECT_EQ(ZeltMessageChoseNo(), c.choseNo);
  }
}

TEST(ZeltMessage, SaveChangesPattern) {
  struct Case { const Action* action; SaveChoice expected; } cases[] = {
      {&kPressOk, SaveChoice::Save}, {&kPressNo, SaveChoice::Discard}, {&kPressClose, SaveChoice::Cancel}};
  for (const auto& c : cases) {
    WhenShown(L"TfrmZeltMsg", [&](HWND f) {
      EXPECT_EQ(Text(GetDlgItem(f, 101)), L"Save changes to a.txt?");
      c.action->act(f);
    });
    EXPECT_EQ(AskSaveChanges(nullptr, "a.txt"), c.expected) << c.action->name;
  }
}

TEST(ZeltMessage, MultiLineTextGrowsTheWindow) {
  int oneLine = 0, threeLines = 0;
  // The one-line height is measured first as the baseline for the comparison below.
  WhenShown(L"TfrmZeltMsg", [&](HWND f) { RECT r; GetWindowRect(f, &r); oneLine = r.bottom - r.top; kPressClose.act(f); });
  ZeltMessage(zmInfo, "line");
  WhenShown(L"TfrmZeltMsg", [&](HWND f) {
    RECT r; GetWindowRect(f, &r); threeLines = r.bottom - r.top;
    EXPECT_EQ(Text(GetDlgItem(f, 101)), L"line\r\nline\r\nline");
    kPressClose.act(f);
  });
  // A lone CR and a CR LF both come out as CR LF, giving three lines in the label.
  ZeltMessage(zmInfo, "line\rline\r\nline");
  EXPECT_GT(threeLines, oneLine);
}

TEST(ZeltWarning, YesOnlyConfirmsAndTheSwitchToggles) {
  // Warnings are switched on first because this test turns them off along the way.
  SetShowWarnings(true);
  // Ids of the warning window: 102 subtitle, 104 "Show this message again.", 105 Yes, 106 No.
  WhenShown(L"TfrmZeltWarn", [](HWND f) { PostMessageW(f, WM_COMMAND, 105, 0); });
  EXPECT_TRUE(ZeltWarning(nullptr, zwSave));
  WhenShown(L"TfrmZeltWarn", [](HWND f) {
    EXPECT_EQ(Text(GetDlgItem(f, 102)), L"Save changes?");
    // STN_CLICKED on the show-again line toggles the switch; the following No returns false, and
    // ShowWarnings then reports false.
    PostMessageW(f, WM_COMMAND, MAKEWPARAM(104, STN_CLICKED), 0);
    PostMessageW(f, WM_COMMAND, 106, 0);
  });
  EXPECT_FALSE(ZeltWarning(nullptr, zwSave));
  EXPECT_FALSE(ShowWarnings());
  WhenShown(L"TfrmZeltWarn", [](HWND f) {
    EXPECT_EQ(Text(GetDlgItem(f, 102)), L"caller's own");
    // Closing without a button also yields false; the call below shows that a caller's text
    // replaces the subtitle.
    PostMessageW(f, WM_CLOSE, 0, 0);
  });
  EXPECT_FALSE(ZeltWarning(nullptr, zwZelt, "caller's own"));
  // The switch is left on for later tests.
  SetShowWarnings(true);
}

TEST(ArchiveNotice, OnlyOneAtATime) {
  // Two calls in a row must still leave a single TfrmArchiveMsg window.
  ShowArchiveNotice(nullptr, 0);
  ShowArchiveNotice(nullptr, 1);
  int count = 0;
  // TRUE keeps the enumeration going so a second notice window would be counted too.
  EnumThreadWindows(GetCurrentThreadId(), [](HWND hwnd, LPARAM l) -> BOOL {
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 63);
    if (std::wstring(cls) == L"TfrmArchiveMsg") {
      ++*reinterpret_cast<int*>(l);
      wchar_t text[128] = {};
      GetDlgItemTextW(hwnd, 107, text, 127);
      EXPECT_STREQ(text, L"Packing files, please wait...");
    }
    return TRUE;
  }, reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(ArchiveNoticeShown());
  HideArchiveNotice();
  EXPECT_FALSE(ArchiveNoticeShown());
}

}  // namespace
}  // namespace zelt::winui
