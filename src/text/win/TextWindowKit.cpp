/*
 * Helpers shared by the text tool forms: the common button and message text pairs, reading a file
 * into lines, and showing ANSI lines in a list box by converting them through UTF-8 to UTF-16.
 */
#include "text/win/TextWindowKit.h"

#include "base/File.h"
#include "base/Utf.h"
#include "text/CodePages.h"
#include "text/NumberTools.h"
#include "text/TextEncoding.h"

namespace zelt::text {

const TextPair kOpenText{"Open", "Открыть"};
const TextPair kSaveText{"Save", "Сохранить"};
const TextPair kGoText{"Let's go", "Поехали"};
const TextPair kListEmpty{"List is empty!!!", "Список пустой!!!"};

bool LoadAnsiLines(const std::string& path, std::vector<std::string>* lines) {
  const auto bytes = ReadFileBytes(path);
  // An unreadable file returns false and leaves *lines untouched. A readable file returns true
  // even if SplitLines yields nothing, so callers check for empty themselves.
  if (!bytes) return false;
  *lines = SplitLines(*bytes);
  return true;
}

std::wstring AnsiToWide(const std::string& ansi) { return Utf8ToWide(AnsiToUtf8(ansi)); }

void FillListBox(HWND list, const std::vector<std::string>& lines, bool expandTabs) {
  // Redrawing is off during the bulk add and then turned on again with a full invalidate, so the
  // list paints once instead of once per line.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const auto& line : lines)
    SendMessageW(list, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(AnsiToWide(expandTabs ? ExpandTabs(line) : line).c_str()));
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

}  // namespace zelt::text
