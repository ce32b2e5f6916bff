// The base of the properties and information windows: the object's large icon and name at the
// top, then rows of a bold title and a value. Titles are as wide as the widest of them (in either
// language) plus 7 pixels; a value wider than its label gets its whole text as hint.
#pragma once
#include <string>
#include <vector>

#include "winui/Form.h"

namespace zelt::winui {

class PropertyForm : public Form {
 public:
  enum { idIcon = 100, idName, idTitle0 = 200, idValue0 = 300 };
  static constexpr int kTop = 58, kRowHeight = 21, kMargin = 10;
  // Client height of `rows` rows, `extra` pixels below them and the Close button.
  static int ClientHeightFor(int rows, int extra) { return kTop + rows * kRowHeight + 6 + extra + 40; }

 protected:
  PropertyForm(TextPair title, int clientWidth, int clientHeight);
  ~PropertyForm() override;
  // Icon, name and the line under them, then the rows.
  void AddHeaderAndRows(const std::vector<TextPair>& titles);
  void SetValue(int row, const std::string& value);
  // The name beside the icon; the icon (large system list) only when its index is above 0.
  void SetHeader(int imageIndex, const std::string& name);
  int RowCount() const { return static_cast<int>(hints_.size()); }
  int RowsBottom() const { return kTop + RowCount() * kRowHeight + 6; }

 private:
  int width_;
  std::vector<std::string> hints_;  // storage of the value hints (the form keeps pointers)
  HICON icon_ = nullptr;
};

}  // namespace zelt::winui
