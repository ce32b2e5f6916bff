// TfrmLBH: a file of any size as a virtual list box, 16 bytes a line built on demand.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "base/File.h"
#include "base/Utf.h"
#include "viewers/HexFormat.h"
#include "viewers/HexSearch.h"
#include "viewers/win/Viewers.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"

namespace zelt::viewers {
namespace {

using namespace winui;

const TextPair kTitle{"Work with component:  \u201CListBox\u201D", "Работа с компонентом:  \u201CListBox\u201D"};
const TextPair kCannotOpen{"Cannot open the file", "Не удается открыть файл"};
const char kSample[] = " 12345678: XX XX XX XX XX XX XX XX|XX XX XX XX XX XX XX XX | 0123456789ABCDEF";
enum { idList = 100, idSize, idPath };

class TfrmLBH : public Form {
 public:
  explicit TfrmLBH(std::wstring path) : Form(kTitle, ClientWidth(), 420), path_(std::move(path)) { resizable_ = true; }

 protected:
  void OnCreate() override {
    const int sample = SampleWidth();
    RECT rc{};
    GetClientRect(Handle(), &rc);
    const int width = Unscale(rc.right), height = Unscale(rc.bottom);
    AddListBox(idList, {4, 4, width - 8, height - 32}, akAll,
               LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_HSCROLL | WS_VSCROLL);
    SendMessageW(Item(idList), LB_SETITEMHEIGHT, 0, Scale(14));
    SendMessageW(Item(idList), LB_SETHORIZONTALEXTENT, sample + GetSystemMetrics(SM_CXVSCROLL), 0);
    AddLabel(idSize, {"", ""}, {4, height - 24, 160, 20}, akBottomLeft, SS_SUNKEN);
    AddLabel(idPath, {"", ""}, {168, height - 24, width - 172, 20}, akBottomWide, SS_SUNKEN | SS_PATHELLIPSIS);
    SetWindowTextW(Item(idPath), path_.c_str());
    // Held open from creation to close.
    const int64_t size = file_.Open(WideToUtf8(path_)) ? file_.Size() : -1;
    if (size < 0) {
      SetWindowTextW(Item(idSize), W(kCannotOpen).c_str());
      return;
    }
    SetWindowTextW(Item(idSize), (L"  " + CountText(size) + L"  ").c_str());
    // A list box counts its items in an int: files past 32 GiB show their first 2^31 - 1 lines.
    const uint64_t lines = std::min<uint64_t>(ListBoxLineCount(static_cast<uint64_t>(size)), INT_MAX);
    SendMessageW(Item(idList), LB_SETCOUNT, static_cast<WPARAM>(lines), 0);
  }

  void OnFirstActivate() override {
    if (!file_.IsOpen()) Prompt(Handle(), zmError, kCannotOpen);
  }

  // "top TAB first visible line", then the visible lines (control bytes as control pictures).
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != kQueryLines) return false;
    HWND list = Item(idList);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    RECT r{};
    GetClientRect(list, &r);
    const LRESULT rows = r.bottom / std::max<LRESULT>(1, SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    answer = L"top\t" + std::to_wstring(top) + L"\n";
    for (LRESULT i = top; i < count && i < top + rows; ++i) {
      std::wstring line = Utf8ToWide(Cp1251ToUtf8(LineText(static_cast<uint64_t>(i))));
      for (wchar_t& c : line)
        if (c < 0x20) c = static_cast<wchar_t>(0x2400 + c);  // control pictures: one line stays one line
      answer += line + L"\n";
    }
    return true;
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_DRAWITEM && wParam == idList) {
      DrawLine(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  static HFONT ListFont() { return GetFont({L"Courier New", 12, 0, 0}); }

  // Width of the sample line in the list's font.
  static int SampleWidth() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ListFont());
    SIZE s{};
    GetTextExtentPoint32A(dc, kSample, static_cast<int>(sizeof kSample - 1), &s);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return s.cx;
  }

  // The window is as wide as the sample line, its borders, a scroll bar and 58 pixels, or as
  // designed (640) when that is wider; the client area is that less the sizing frame (in
  // 96-DPI units, as the form takes it).
  static int ClientWidth() {
    const int window = std::max(Scaled(640), SampleWidth() + 2 * GetSystemMetrics(SM_CXEDGE) +
                                                 GetSystemMetrics(SM_CXVSCROLL) + Scaled(58));
    return Unscaled(window - 2 * GetSystemMetrics(SM_CXSIZEFRAME));
  }

  void DrawLine(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool selected = item.itemState & ODS_SELECTED;
    SetBkColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_INFOBK));
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_INFOTEXT));
    HGDIOBJ old = SelectObject(item.hDC, font_);
    const std::wstring text = Utf8ToWide(Cp1251ToUtf8(LineText(item.itemID)));
    SIZE cell{};
    GetTextExtentPoint32W(item.hDC, L"0", 1, &cell);
    const std::vector<INT> dx(text.size() + 1, cell.cx);  // fixed cells whatever font is substituted
    ExtTextOutW(item.hDC, item.rcItem.left + 2, item.rcItem.top, ETO_OPAQUE, &item.rcItem, text.c_str(),
                static_cast<UINT>(text.size()), dx.data());
    SelectObject(item.hDC, old);
  }

 public:
  // The text of line i: empty when the file cannot be read there.
  std::string LineText(uint64_t line) const {
    uint8_t bytes[16];
    const int64_t offset = static_cast<int64_t>(line * 16);
    const size_t n = file_.ReadAt(offset, bytes, sizeof bytes);
    if (n == 0) return {};
    return FormatListBoxLine(bytes, n, static_cast<uint64_t>(offset));
  }

 private:
  std::wstring path_;
  ReadOnlyFile file_;
  HFONT font_ = ListFont();
};

}  // namespace

void ShowListBoxHex(HWND owner, const std::wstring& file) {
  TfrmLBH form(file);
  form.SetOwnerPlacement(PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::viewers
