/*
 * Implements the editor's document interface on a rich-edit control by sending it window messages
 * for length, search, selection and replacement. Search copies the whole text out as UTF-16 and
 * hands it to FindInText, so the positions it returns are the control's own character positions.
 */
#include "devaids/win/RichEditDocument.h"

#include <richedit.h>

#include <string>

namespace zelt::devaids {

long RichEditDocument::TextLength() const {
  // Code page 1200 is UTF-16, and GTL_PRECISE asks for the exact count rather than an estimate, so
  // the length matches the characters Find copies out.
  GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
  return static_cast<long>(SendMessageW(edit_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

// The control's own find request folds only ASCII case on some systems: the text is searched
// with the editor's rules instead, on the positions the control counts.
long RichEditDocument::Find(const std::u16string& text, long from, long to, uint32_t options) const {
  const long length = TextLength();
  // One slot beyond the length holds the terminator; the resize below then trims the string to the
  // number of characters the control reports it copied.
  std::wstring all(static_cast<size_t>(length) + 1, L'\0');
  GETTEXTEX get{};
  get.cb = static_cast<DWORD>(all.size() * sizeof(wchar_t));
  get.flags = GT_DEFAULT;
  get.codepage = 1200;
  all.resize(static_cast<size_t>(SendMessageW(edit_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                              reinterpret_cast<LPARAM>(all.data()))));
  // wchar_t is 16 bits on Windows, so each unit copies across as one char16_t unchanged.
  return FindInText(std::u16string(all.begin(), all.end()), text, from, to, options);
}

void RichEditDocument::Selection(long& start, long& end) const {
  CHARRANGE range{};
  SendMessageW(edit_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  start = range.cpMin;
  end = range.cpMax;
}

void RichEditDocument::Select(long start, long end) {
  CHARRANGE range{start, end};
  SendMessageW(edit_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  // Brings the new selection into view.
  SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
}

void RichEditDocument::ReplaceSelection(const std::u16string& text) {
  const std::wstring with(text.begin(), text.end());
  SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
}

}  // namespace zelt::devaids
