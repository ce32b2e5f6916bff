// TZeltDrives: the drive combo box of the library. An owner-drawn drop-down list of the
// machine's drives, each with its system icon and a text; the size calculator shows
// "(C:)  Local Disk ", other drive boxes give their own entry text.
//
//   HWND box = AddComboBox(idDrives, {..}, akTopLeft, winui::TZeltDrives::kStyle);
//   drives_.Attach(box);
//   drives_.FillDrives(0, 0, false);
//   // WM_DRAWITEM for idDrives: drives_.Draw(*item)
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "winui/Style.h"

namespace zelt::winui {

class TZeltDrives {
 public:
  static constexpr DWORD kStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;
  struct Drive {
    int iconIndex = -1;
    char letter = 0;
    int number = 0;  // 1 for A
    UINT type = DRIVE_UNKNOWN;
  };
  using EntryText = std::function<std::wstring(char letter, const std::wstring& shellName)>;

  // The control's look: white, hand cursor, navy bold, items 18 pixels high, not a tab stop.
  void Attach(HWND combo);
  HWND Handle() const { return combo_; }
  void SetEntryText(EntryText text) { entryText_ = std::move(text); }
  // Draws the character after the first "[" of each entry (the drive letter) in this font.
  void SetLetterFont(const FontStyle& letter) {
    letterFont_ = letter;
    hasLetterFont_ = true;
  }
  // Lists the drives whose letter bit (bit 0 = A) and type bit (1 << drive type) are not
  // excluded; selects the drive of the Windows folder when listed.
  void FillDrives(uint32_t excludedLetters, uint32_t excludedTypes, bool largeIcons);
  int IndexOfDrive(char letter) const;
  char SelectedLetter() const;
  const std::vector<Drive>& Drives() const { return drives_; }
  void Draw(const DRAWITEMSTRUCT& item) const;

 private:
  HWND combo_ = nullptr;
  HIMAGELIST images_ = nullptr;
  std::vector<Drive> drives_;
  EntryText entryText_;
  FontStyle letterFont_;
  bool hasLetterFont_ = false;
};

// "(C:)  " + the shell name cut before its first "(".
std::wstring DriveBoxEntryText(char letter, const std::wstring& shellName);

}  // namespace zelt::winui
