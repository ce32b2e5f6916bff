// The syntax viewer and the common progress window, driven inside the test process: a helper
// thread waits for the window, reads its controls as a user would see them and closes it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "base/File.h"
#include "base/Utf.h"
#include "devaids/win/SyntaxWindow.h"
#include "ui/Language.h"
#include "winui/Automation.h"
#include "winui/ProgressWindow.h"
#include "winui/UserPrompt.h"

#include <commctrl.h>
#include <richedit.h>

namespace zelt::devaids {
namespace {

// ZELT_SOURCE_DIR comes from the build and is widened here because the viewer takes wide paths.
const std::wstring kFixtures = Utf8ToWide(std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/devaids/");
// RunViewer finds the viewer only by this exact English caption, so each test that uses it needs
// the English interface.
const wchar_t kCaption[] = L"Viewing the source file (Borland) in the Delphi syntax";

// Polls the condition every 30 ms until it holds or the timeout passes, and returns false on
// timeout. Unsigned DWORD subtraction keeps the elapsed time right even if the tick count wraps.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 20000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(30);
  }
  return true;
}

// FindWindowExW with a parent searches only that window's direct children and returns the first
// one of the class.
HWND Child(HWND parent, const wchar_t* className) { return FindWindowExW(parent, nullptr, className, nullptr); }

// The rich text as the control holds it: its characters and the format key of each.
struct RichText {
  // All characters of the described runs, concatenated in order.
  std::wstring text;
  // Runs parallel to text: keys[i] is the format of text[i].
  std::vector<std::wstring> keys;  // "RRGGBB\tflags\tsize" per character

  // Each line of the description is "colour\tflags\tsize\ttext". A line without a third tab is
  // skipped. Backslash escapes \r, \n and \t become the control characters, and any other escaped
  // character stands for itself, so "\\" yields one backslash.
  explicit RichText(const std::wstring& described) {
    size_t pos = 0;
    while (pos < described.size()) {
      size_t end = described.find(L'\n', pos);
      if (end == std::wstring::npos) end = described.size();
      const std::wstring line = described.substr(pos, end - pos);
      pos = end + 1;
      const size_t t1 = line.find(L'\t'), t2 = line.find(L'\t', t1 + 1), t3 = line.find(L'\t', t2 + 1);
      if (t3 == std::wstring::npos) continue;
      const std::wstring key = line.substr(0, t3);
      for (size_t i = t3 + 1; i < line.size(); ++i) {
        wchar_t c = line[i];
        if (c == L'\\' && i + 1 < line.size()) {
          const wchar_t e = line[++i];
          c = e == L'r' ? L'\r' : e == L'n' ? L'\n' : e == L't' ? L'\t' : e;
        }
        text += c;
        keys.push_back(key);
      }
    }
  }

  // The format of the `occurrence`-th appearance of `part` after `after`, or "mixed"/"missing".
  std::wstring FormatOf(const std::wstring& part, const std::wstring& after = L"") const {
    // The search for part starts right after the first occurrence of `after`. For example,
    // ("Unit1", "unit ") looks at the "Unit1" that follows "unit ", not at any earlier one.
    size_t at = after.empty() ? 0 : text.find(after);
    if (at == std::wstring::npos) return L"missing";
    at = text.find(part, at + after.size());
    if (at == std::wstring::npos) return L"missing";
    // A part whose characters do not all share the first character's key reports "mixed" instead
    // of a format.
    for (size_t i = at; i < at + part.size(); ++i)
      if (keys[i] != keys[at]) return L"mixed";
    return keys[at];
  }
};

// Filled in by the helper thread in RunViewer and read only after that thread is joined.
struct Seen {
  DWORD shownAt = 0;  // tick count when the text was first seen
  LRESULT linesAtFirstSight = 0;  // lines the text had then
  std::wstring runs, tree;
  // Both stay -1 unless a probe sets them.
  LRESULT caretLine = -1, firstLine = -1;
  std::wstring treeAfterClick;
};

// Takes the line of the selection's start, so for a collapsed selection it is the caret's line.
LRESULT CaretLine(HWND edit) {
  CHARRANGE sel{};
  SendMessageW(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  return SendMessageW(edit, EM_EXLINEFROMCHAR, 0, sel.cpMin);
}

// Depth-first, pre-order search from `item` across its siblings and into their children. It
// returns the first node whose label matches exactly; labels longer than 255 characters are cut,
// so they cannot match.
HTREEITEM FindNode(HWND tree, HTREEITEM item, const std::wstring& label) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    wchar_t buffer[256] = {};
    TVITEMW info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = buffer;
    info.cchTextMax = 255;
    TreeView_GetItem(tree, &info);
    if (label == buffer) return item;
    if (HTREEITEM found = FindNode(tree, TreeView_GetChild(tree, item), label)) return found;
  }
  return nullptr;
}

// Opens the viewer on `file`; `probe` runs on a helper thread once the text is shown.
Seen RunViewer(const std::wstring& file, const std::function<void(HWND window, HWND edit, HWND tree, Seen&)>& probe,
               int describedChars = 50000) {
  // `seen` is written only on the helper thread, and join() makes those writes visible here before
  // it is returned.
  Seen seen;
  std::atomic<bool> done{false};
  std::thread helper([&] {
    HWND window = nullptr, edit = nullptr;
    const bool shown = WaitFor([&] {
      window = FindWindowW(nullptr, kCaption);
      edit = window ? Child(window, RICHEDIT_CLASSW) : nullptr;
      // Waits until the editor is visible, holds text and the frame is enabled, so the probe sees
      // a window ready for input rather than one still being built.
      return edit && IsWindowVisible(edit) && GetWindowTextLengthW(edit) > 0 && IsWindowEnabled(window);
    });
    if (shown) {
      seen.shownAt = GetTickCount();
      seen.linesAtFirstSight = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
      // Only the first describedChars characters are described, which keeps the snapshot quick for
      // large files.
      seen.runs = winui::DescribeRichEdit(edit, describedChars);
      HWND tree = Child(window, WC_TREEVIEWW);
      seen.tree = winui::DescribeTreeView(tree);
      // The probe sends messages from this thread to windows owned by the main thread. They are
      // answered only while ShowSyntaxView is processing messages there.
      probe(window, edit, tree, seen);
      // For screenshots by hand: ZELT_VIEWER_HOLD_MS keeps the window open a while.
      if (const char* hold = std::getenv("ZELT_VIEWER_HOLD_MS")) Sleep(static_cast<DWORD>(std::atoi(hold)));
    }
    // Closes the viewer even if it never became ready, so the main thread's ShowSyntaxView call
    // can end and the join below does not wait on an open window.
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    done = true;
  });
  ShowSyntaxView(nullptr, file);
  helper.join();
  EXPECT_TRUE(done);
  return seen;
}

// Keys in the RichText format "RRGGBB\tflags\tsize": bold black, bold red and bold blue, all at
// size 10.
const std::wstring kBoldBlack = L"000000\tB\t10", kRed = L"FF0000\tB\t10", kBlue = L"0000FF\tB\t10";

TEST(SyntaxWindow, UnitIsShownWithTheStylesColours) {
  SetInterfaceLanguage(zplEnglish);
  const Seen seen = RunViewer(kFixtures + L"Unit1.pas", [](HWND, HWND, HWND, Seen&) {});
  const RichText rich(seen.runs);
  ASSERT_FALSE(rich.text.empty());
  const struct {
    const wchar_t* part;
    const wchar_t* after;
    std::wstring format;
  } cases[] = {
      {L"unit", L"", kBoldBlack},
      {L"Unit1", L"unit ", kRed},
      {L"{ Главная форма примера }", L"", L"008080\tI\t10"},
      {L"$1F", L"", L"800000\tB\t10"},
      {L"TForm1", L"function Twice", kBlue},
      {L"Button1Click", L"procedure TForm1.", L"000000\t\t10"},
      {L"'It''s '", L"", L"FF00FF\tB\t10"},
      {L"add eax, eax", L"", L"008000\tB\t10"},
      {L"begin", L"", kBoldBlack},
  };
  for (const auto& c : cases) EXPECT_EQ(rich.FormatOf(c.part, c.after), c.format) << WideToUtf8(c.part);
  // The rich edit ends paragraphs with a bare "\r", so the expected text uses "\r" rather than
  // "\r\n".
  EXPECT_NE(rich.text.find(L"\r        Tag := Mask;"), std::wstring::npos);  // the tab became eight blanks
  // A unit file produces no object tree.
  EXPECT_TRUE(seen.tree.empty());
}

TEST(SyntaxWindow, FormFileShowsTreeAndFollowsCaret) {
  SetInterfaceLanguage(zplEnglish);
  const Seen seen = RunViewer(kFixtures + L"Form1.dfm", [](HWND, HWND edit, HWND tree, Seen& s) {
    // Selecting a node puts the caret on its object line, scrolled to the top.
    TreeView_SelectItem(tree, FindNode(tree, TreeView_GetRoot(tree), L"Panel1"));
    s.caretLine = CaretLine(edit);
    // The selected object's line should be both the caret's line and the first visible line; both
    // are expected to be 16.
    s.firstLine = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    // A caret moved inside the status bar's lines selects the status bar's node.
    const LRESULT start = SendMessageW(edit, EM_LINEINDEX, 37, 0);
    SendMessageW(edit, EM_SETSEL, start + 4, start + 4);
    s.treeAfterClick = winui::DescribeTreeView(tree);
  });
  const RichText rich(seen.runs);
  const struct {
    const wchar_t* part;
    const wchar_t* after;
    std::wstring format;
  } cases[] = {
      {L"object", L"", kBoldBlack},
      {L" Form1", L"object", kRed},
      {L"192", L"Left = ", L"000080\tB\t10"},
      {L"Button1Click", L"OnClick = ", kBlue},
      {L"DEFAULT_CHARSET", L"", kBoldBlack},
      {L"False", L"Visible = ", L"800080\tB\t10"},
      {L"MainMenu1", L"Menu = ", L"808000\tB\t10"},
      {L"'MS Sans Serif'", L"", L"FF00FF\tB\t10"},
      {L"{ «««", L"Picture.Data = ", L"808000\tBI\t10"},
      {L"   Button1", L"end", L"C0C0C0\tBI\t10"},
  };
  for (const auto& c : cases) EXPECT_EQ(rich.FormatOf(c.part, c.after), c.format) << WideToUtf8(c.part);
  EXPECT_NE(rich.text.find(L"Hexadecimal data: 300 bytes »»» }"), std::wstring::npos);
  // Each tree line is "depth\tlabel\tflags". The nesting is Form1 at depth 0, its children at
  // depth 1, and the menu items below them at depths 2 and 3.
  EXPECT_EQ(seen.tree,
            L"0\tForm1\tSB\n1\tPanel1\t\n2\tButton1\t\n1\tStatusBar1\t\n1\tImage1\t\n1\tMainMenu1\t\n2\tFile1\t\n"
            L"3\tExit1\t\n");
  EXPECT_EQ(seen.caretLine, 16);
  EXPECT_EQ(seen.firstLine, 16);
  // After the caret move, the flags shown on Form1 are expected on StatusBar1, and Panel1 is
  // expected to have none.
  EXPECT_NE(seen.treeAfterClick.find(L"1\tStatusBar1\tSB\n"), std::wstring::npos) << WideToUtf8(seen.treeAfterClick);
  EXPECT_NE(seen.treeAfterClick.find(L"1\tPanel1\t\n"), std::wstring::npos);
}

TEST(SyntaxWindow, BinaryFormShowsLikeItsText) {
  const Seen text = RunViewer(kFixtures + L"Form1.dfm", [](HWND, HWND, HWND, Seen&) {});
  const Seen binary = RunViewer(kFixtures + L"FormBin.dfm", [](HWND, HWND, HWND, Seen&) {});
  // Opening the binary form must give exactly the same runs and tree as the text form it is
  // compared with.
  EXPECT_EQ(binary.runs, text.runs);
  EXPECT_EQ(binary.tree, text.tree);
}

// A large unit appears with its first lines at once and fills in while it is shown: the
// whole text arrives, coloured to its end, and the reader's caret stays where it was put.
// Not a timed assertion: the times are printed for the record.
TEST(SyntaxWindow, LargeUnitAppearsFirstAndFillsInWhileShown) {
  // Adds one single-line procedure per step until the text reaches at least 1,048,576 bytes (1u <<
  // 20). The loop leaves `steps` equal to the number of procedure lines.
  std::string unit = "unit Big;\r\ninterface\r\nimplementation\r\n";
  int steps = 0;
  for (; unit.size() < (1u << 20); ++steps)
    unit += "procedure TForm1.Step" + std::to_string(steps) + "(X: Integer); { step } begin X := $1F + " +
            std::to_string(steps) + "; S := 'text'#13#10; end;\r\n";
  unit += "end.\r\n";
  // Three header lines, one line per step and the closing "end." line. The 0-based index lines - 1
  // is therefore "end." and lines - 2 is the last procedure.
  const LRESULT lines = 3 + steps + 1;
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"zelt_big_unit.pas";
  ASSERT_TRUE(WriteFileBytes(WideToUtf8(path), unit));
  const std::wstring lastStep = L"Step" + std::to_wstring(steps - 1) + L"(X: Integer); { step } begin X := $1F";
  DWORD filledAt = 0;
  LRESULT caretAfterFill = -1;
  std::wstring lastLine, lastNumberFormat;
  const DWORD start = GetTickCount();
  const Seen seen = RunViewer(
      path,
      [&](HWND, HWND edit, HWND, Seen&) {
        const LRESULT third = SendMessageW(edit, EM_LINEINDEX, 3, 0);
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(third), third);
        auto lineText = [&](LRESULT line) {
          const LRESULT from = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
          if (from < 0) return std::wstring();
          wchar_t buffer[256] = {};
          // Reads 120 characters from the line's start, which fits the 256-element buffer with its
          // null. The text may run into the next line, so the checks only compare prefixes.
          TEXTRANGEW range{{static_cast<LONG>(from), static_cast<LONG>(from + 120)}, buffer};
          SendMessageW(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
          return std::wstring(buffer);
        };
        // Waits up to 300,000 ms (five minutes) for the last line. On timeout the probe returns
        // with filledAt still 0, which the assertion after the run reports.
        if (!WaitFor([&] { return lineText(lines - 1).rfind(L"end.", 0) == 0; }, 300000)) return;
        filledAt = GetTickCount();
        caretAfterFill = CaretLine(edit);
        const LRESULT from = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(lines - 2), 0);
        lastLine = lineText(lines - 2);
        const size_t at = lastLine.find(L"$1F");
        if (at == std::wstring::npos) return;
        // Selects the three characters of "$1F" on the last procedure line, so EM_GETCHARFORMAT
        // with SCF_SELECTION reports their colour.
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from + static_cast<LRESULT>(at)),
                     from + static_cast<LRESULT>(at) + 3);
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        wchar_t key[16];
        // Formats the COLORREF as RRGGBB, the same colour form used in the described keys.
        std::swprintf(key, 16, L"%02X%02X%02X", GetRValue(format.crTextColor), GetGValue(format.crTextColor),
                      GetBValue(format.crTextColor));
        lastNumberFormat = key;
      },
      400);
  DeleteFileW(path.c_str());
  std::printf("[ info     ] a 1 MB unit: first lines shown after %lu ms, all of it after %lu ms\n",
              static_cast<unsigned long>(seen.shownAt - start), static_cast<unsigned long>(filledAt - start));
  // A described line is "key\ttext", so this finds "$1F" coloured 800000, bold, at size 10 near
  // the top of the file.
  EXPECT_NE(seen.runs.find(L"800000\tB\t10\t$1F"), std::wstring::npos);
  // Shown before the rest was in: the window did not wait for the whole text.
  EXPECT_GT(seen.linesAtFirstSight, 0);
  // Fewer lines than the full count at first sight shows the window appeared before all the text
  // was loaded.
  EXPECT_LT(seen.linesAtFirstSight, lines);
  ASSERT_NE(filledAt, 0u) << "the text never reached its last line";
  EXPECT_EQ(caretAfterFill, 3);
  EXPECT_EQ(lastLine.rfind(L"procedure TForm1." + lastStep, 0), 0u) << WideToUtf8(lastLine);
  EXPECT_EQ(lastNumberFormat, L"800000");
}

TEST(ProgressWindow, CountsDownAndStopsOnlyWhenConfirmed) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  for (const int answer : {IDNO, IDYES}) {
    winui::ProgressWindow progress;
    // Shows a progress window with an English and a Russian title, counting to 1000; the owner
    // should be disabled while it is up.
    ASSERT_TRUE(progress.Show(owner, {"Working", "Работа"}, 1000));
    EXPECT_FALSE(IsWindowEnabled(owner));
    Sleep(60);
    progress.SetPosition(250);
    wchar_t remaining[32] = {};
    GetDlgItemTextW(progress.Handle(), 101, remaining, 31);
    // After SetPosition(250) out of 1000, control 101 is expected to show the 750 that remain.
    EXPECT_STREQ(remaining, L"750");

    std::wstring question;
    winui::SetPromptHandler([&](tZeltMessage, const std::wstring& text) {
      question = text;
      return answer;
    });
    // The Stop click is posted rather than sent, so the helper never waits on the window. The
    // click is handled only while the main thread's loop below lets the window process messages.
    std::thread helper([&] {
      HWND stop = nullptr;
      WaitFor([&] { return (stop = FindWindowExW(progress.Handle(), nullptr, L"Button", L"Stop")) != nullptr; });
      PostMessageW(stop, BM_CLICK, 0, 0);
    });
    const DWORD start = GetTickCount();
    // Steps until a stop is confirmed, or for at most 3 s. With IDNO the loop runs the full 3 s
    // and StopRequested stays false.
    while (!progress.StopRequested() && GetTickCount() - start < 3000) {
      progress.Step(1);
      Sleep(5);
    }
    helper.join();
    // Removes the handler before its captured locals, question and answer, go out of scope, so
    // later prompts are not routed into them.
    winui::SetPromptHandler(nullptr);
    EXPECT_EQ(question, L"Are you sure you want to abort this process?");
    EXPECT_EQ(progress.StopRequested(), answer == IDYES);
    progress.Close();
    // Closing the progress window must enable the owner again.
    EXPECT_TRUE(IsWindowEnabled(owner));
  }
  DestroyWindow(owner);
}

}  // namespace
}  // namespace zelt::devaids
