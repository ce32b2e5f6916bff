/*
 * Supports outside automation of the program. It provides a registered window message, WM_COPYDATA
 * replies, and text descriptions of a menu bar, a rich edit's formatted runs and a tree view. Each
 * Describe function returns lines of tab-separated fields, each line ending in a newline, so a
 * reply can carry them as plain text for comparison.
 */
#include "winui/Automation.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace zelt::winui {

UINT AutomationMessage() {
  // Registered on the first call only; the same name gives the same message id in every process
  // that registers it.
  static const UINT message = RegisterWindowMessageW(L"ZeltUnitType.Automation");
  return message;
}

bool SendAutomationReply(HWND from, HWND to, WPARAM query, const std::wstring& text) {
  if (!IsWindow(to)) return false;
  COPYDATASTRUCT data{};
  data.dwData = query;
  // cbData includes the terminating null, so the receiver gets a complete C string.
  data.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  data.lpData = const_cast<wchar_t*>(text.c_str());
  DWORD_PTR result = 0;
  // The data is valid only during the call. The sender's handle travels in WPARAM; a hung receiver
  // or a 5000 ms timeout gives false.
  return SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                             reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

std::wstring DescribeMenuBar(HMENU menu) {
  std::wstring out;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t caption[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = caption;
    info.cch = 255;
    // Items whose information cannot be read are skipped without any line; the caption is limited
    // to 255 characters.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    out += caption;
    out += L'\t';
    // A right-justified item gets "R" in its second field, others an empty field.
    if (info.fType & MFT_RIGHTJUSTIFY) out += L'R';
    out += L'\n';
  }
  return out;
}

namespace {

// Escaping keeps each run on a single line. The backslash is doubled so that a literal backslash
// before "n" stays distinct from an escaped newline.
std::wstring Escaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\r') out += L"\\r";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'\t') out += L"\\t";
    else if (c == L'\\') out += L"\\\\";
    else out += c;
  }
  return out;
}

std::wstring FormatKey(const CHARFORMAT2W& cf) {
  const COLORREF c = cf.crTextColor;
  wchar_t buf[48];
  std::swprintf(buf, 48, L"%02X%02X%02X\t%ls%ls\t%ld\t", GetRValue(c), GetGValue(c), GetBValue(c),
                (cf.dwEffects & CFE_BOLD) ? L"B" : L"", (cf.dwEffects & CFE_ITALIC) ? L"I" : L"",
                static_cast<long>(cf.yHeight / 20));
  return buf;
}

}  // namespace

std::wstring DescribeRichEdit(HWND edit, int maxChars) {
  // Counts characters precisely in code page 1200 (UTF-16), then clips the count to maxChars.
  GETTEXTLENGTHEX lengthQuery{GTL_NUMCHARS | GTL_PRECISE, 1200};
  const LRESULT length = SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0);
  const LONG count = static_cast<LONG>(std::min<LRESULT>(length, maxChars));
  // The extra character leaves room for the terminator EM_GETTEXTRANGE writes; the resize then
  // keeps only the characters copied.
  std::wstring text(static_cast<size_t>(count) + 1, L'\0');
  TEXTRANGEW range{{0, count}, text.data()};
  text.resize(static_cast<size_t>(SendMessageW(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));

  // Reading formats moves the selection: hide that from the window and put it back.
  const LRESULT mask = SendMessageW(edit, EM_SETEVENTMASK, 0, 0);
  SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
  CHARRANGE saved{};
  SendMessageW(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
  std::wstring out, key, run;
  // Each character is selected alone and its format read, and neighbours with the same key join
  // one run. "ab" in black regular 10 pt gives a single line "000000\t\t10\tab".
  for (size_t i = 0; i < text.size(); ++i) {
    CHARRANGE one{static_cast<LONG>(i), static_cast<LONG>(i + 1)};
    SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_SIZE;
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    const std::wstring k = FormatKey(cf);
    if (k != key && !run.empty()) {
      out += key + Escaped(run) + L"\n";
      run.clear();
    }
    key = k;
    run += text[i];
  }
  if (!run.empty()) out += key + Escaped(run) + L"\n";
  // The saved selection is restored before redraw is turned back on, so the window repaints once
  // in its original state.
  SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
  SendMessageW(edit, WM_SETREDRAW, TRUE, 0);
  SendMessageW(edit, EM_SETEVENTMASK, 0, mask);
  return out;
}

std::wstring DescribeTreeView(HWND tree) {
  std::wstring out;
  // The walk is held in a std::function so the lambda can call itself for each child level.
  std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
      wchar_t buffer[512] = {};
      TVITEMW info{};
      info.mask = TVIF_TEXT | TVIF_STATE;
      info.hItem = item;
      info.pszText = buffer;
      info.cchTextMax = 511;
      info.stateMask = TVIS_SELECTED | TVIS_BOLD | TVIS_EXPANDED;
      TreeView_GetItem(tree, &info);
      // Each line holds depth, text and state flags (S selected, B bold, E expanded), listed
      // parent first, then children, then the next sibling.
      out += std::to_wstring(depth) + L"\t" + buffer + L"\t";
      if (info.state & TVIS_SELECTED) out += L"S";
      if (info.state & TVIS_BOLD) out += L"B";
      if (info.state & TVIS_EXPANDED) out += L"E";
      out += L"\n";
      walk(TreeView_GetChild(tree, item), depth + 1);
    }
  };
  walk(TreeView_GetRoot(tree), 0);
  return out;
}

}  // namespace zelt::winui
