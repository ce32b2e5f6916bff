// The editor's search rules on a rich-edit control: EditorDocument over EM_FINDTEXTEXW,
// EM_EXGETSEL, EM_EXSETSEL and EM_REPLACESEL (undoable).
#pragma once
#include <windows.h>

#include "devaids/RichEditEngine.h"

namespace zelt::devaids {

class RichEditDocument : public EditorDocument {
 public:
  explicit RichEditDocument(HWND richEdit) : edit_(richEdit) {}
  long TextLength() const override;
  long Find(const std::u16string& text, long from, long to, uint32_t options) const override;
  void Selection(long& start, long& end) const override;
  void Select(long start, long end) override;
  void ReplaceSelection(const std::u16string& text) override;

 private:
  HWND edit_;
};

}  // namespace zelt::devaids
