/*
 * Cuts single small glyphs out of two strip bitmaps and shows them in a small test window. The
 * strips are the program's "CHECK_IMAGES" resource and the system check-box bitmap. Each extractor
 * loads its strip and asks CheckImageCell or CheckBoxCell for a cell rectangle from the type, mode
 * and strip size. It copies that cell into a new bitmap with CutCell, frees the strip and hands
 * the glyph to the caller to own. TfrmResChk builds two alike sections, each with two combo boxes,
 * a glyph picture, an error icon and the whole strip. It re-extracts a section's glyph on every
 * selection change, keeping one live glyph per section and freeing the one it replaces.
 */
#include "formats/win/ResourceCheck.h"

#include "formats/CheckGlyphs.h"
#include "winui/Form.h"

namespace zelt::formats {
namespace {

// The ground colour of the image strip; CutCell hands it to TransparentBlt so these pixels are
// skipped and the fill below them stays visible.
constexpr COLORREF kOlive = RGB(128, 128, 0);
constexpr WORD kCheckBoxesBitmap = 32759;  // OBM_CHECKBOXES (declared only with OEMRESOURCE)

// Width and height of a bitmap, or 0 x 0 when the handle is null or GetObjectW fails; the cell
// lookup then receives that size.
SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

// Loads the program's own strip from the executable's resources as a DIB section; null when the
// resource is absent. The caller frees it with DeleteObject.
HBITMAP LoadCheckImages() {
  return static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), L"CHECK_IMAGES", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// With a null module LoadBitmapW reads the system's predefined bitmaps; the caller frees the
// result.
HBITMAP LoadCheckBoxes() {
  return LoadBitmapW(nullptr, MAKEINTRESOURCEW(kCheckBoxesBitmap));
}

// Copies one cell of a strip into a bitmap of the cell's size; with `transparent` the strip's
// olive pixels show `background` instead.
HBITMAP CutCell(HBITMAP strip, const GlyphCell& cell, bool transparent, COLORREF background) {
  // Both memory DCs and the new bitmap are compatible with the screen, so the glyph has the
  // screen's format and can be selected into `to`.
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  HBITMAP glyph = CreateCompatibleBitmap(screen, cell.width, cell.height);
  // The previous objects are kept and restored below before the DCs are deleted, so neither the
  // strip nor the glyph is left selected in a deleted DC.
  HGDIOBJ oldFrom = SelectObject(from, strip);
  HGDIOBJ oldTo = SelectObject(to, glyph);
  RECT all{0, 0, cell.width, cell.height};
  HBRUSH brush = CreateSolidBrush(background);
  // The whole cell is filled first: with `transparent` the olive pixels are not copied and keep
  // this fill; without it BitBlt overwrites every pixel, so a background of 0 never shows.
  FillRect(to, &all, brush);
  DeleteObject(brush);
  if (transparent) {
    TransparentBlt(to, 0, 0, cell.width, cell.height, from, cell.left, cell.top, cell.width, cell.height, kOlive);
  } else {
    BitBlt(to, 0, 0, cell.width, cell.height, from, cell.left, cell.top, SRCCOPY);
  }
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(nullptr, screen);
  return glyph;
}

}  // namespace

// The strip is loaded afresh on every call and freed on every path; when the cell lookup fails
// nothing is drawn and null is returned, otherwise the caller owns the new glyph.
HBITMAP ExtractCheckImage(int type, int mode, COLORREF background) {
  HBITMAP strip = LoadCheckImages();
  const SIZE size = BitmapSize(strip);
  GlyphCell cell;
  HBITMAP glyph = nullptr;
  if (CheckImageCell(type, mode, size.cx, size.cy, &cell)) glyph = CutCell(strip, cell, true, background);
  if (strip) DeleteObject(strip);
  return glyph;
}

// Same flow as ExtractCheckImage, but copied opaquely, so no background colour is needed.
HBITMAP ExtractCheckBox(int type, int mode) {
  HBITMAP strip = LoadCheckBoxes();
  const SIZE size = BitmapSize(strip);
  GlyphCell cell;
  HBITMAP glyph = nullptr;
  if (CheckBoxCell(type, mode, size.cx, size.cy, &cell)) glyph = CutCell(strip, cell, false, 0);
  if (strip) DeleteObject(strip);
  return glyph;
}

namespace {

const wchar_t* const kImageTypes[] = {L" _citCheck", L" _citRadio", L" _citYes"};
const wchar_t* const kImageModes[] = {L" _cimEmpty",     L" _cimEnabled",     L" _cimNoEnabled",
                                      L" _cimNegEmpty",  L" _cimNegEnabled",  L" _cimNegNoEnabled"};
const wchar_t* const kBoxTypes[] = {L" _cbtCheck", L" _cbtRadio", L" _cbtInverse"};
const wchar_t* const kBoxModes[] = {L" _cbmEmpty", L" _cbmEnabled", L" _cbmNegEmpty", L" _cbmNegEnabled",
                                    L" _cbmNone",  L" _cbmCheck",   L" _cbmRadio"};

class TfrmResChk : public winui::Form {
 public:
  // The caption comes in both interface languages; the class name is set in the constructor,
  // before OnCreate.
  TfrmResChk() : Form({"Extract from CheckXXX", "Извлечь из CheckXXX"}, 470, 196) { className_ = L"TfrmResChk"; }
  ~TfrmResChk() override {
    // Frees the two shown glyphs and the two full strips loaded in OnCreate; null handles are
    // skipped.
    for (HBITMAP b : {imageGlyph_, boxGlyph_, imageSource_, boxSource_})
      if (b) DeleteObject(b);
  }

  // Control ids: the two sections differ by kSection.
  enum { idImages = 100, idType, idMode, idGlyph, idError, idSource, kSection = 10, idClose = 130 };

 protected:
  void OnCreate() override {
    // Section 0 lists 3 image types and 6 modes, section 1 lists 3 box types and 7 modes; each
    // count must match its array above.
    AddSection(0, {"Check Images", "Check Images"}, kImageTypes, 3, kImageModes, 6);
    AddSection(1, {"Check Boxes", "Check Boxes"}, kBoxTypes, 3, kBoxModes, 7);
    // The full strips stay loaded for the window's lifetime as the reference pictures of each
    // section and are freed by the destructor.
    imageSource_ = LoadCheckImages();
    boxSource_ = LoadCheckBoxes();
    SetPicture(idSource, imageSource_);
    SetPicture(idSource + kSection, boxSource_);
    AddCloseButton(idClose);
  }
  // Glyphs are extracted only once the window is shown, after both sections' combo boxes have
  // their first selection.
  void OnFirstActivate() override {
    ShowImageGlyph();
    ShowBoxGlyph();
  }
  bool OnCommand(int id, int code, HWND control) override {
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    // Section 0's combo boxes use the base ids; section 1's are the same ids shifted by kSection,
    // e.g. idType 101 becomes 111.
    if (code == CBN_SELCHANGE && (id == idType || id == idMode)) {
      ShowImageGlyph();
      return true;
    }
    if (code == CBN_SELCHANGE && (id == idType + kSection || id == idMode + kSection)) {
      ShowBoxGlyph();
      return true;
    }
    return Form::OnCommand(id, code, control);
  }

 private:
  void AddSection(int section, const TextPair& heading, const wchar_t* const* types, int typeCount,
                  const wchar_t* const* modes, int modeCount) {
    // Ids are offset by section * kSection and controls move down 82 pixels per section, so
    // section 1 starts at top 92 with ids 110 to 115, below idClose at 130.
    const int base = section * kSection, top = 10 + 82 * section;
    AddLabel(idImages + base, heading, {12, top, 220, 20});
    SetStyle(idImages + base, {L"Times New Roman", 17, winui::fsBold, winui::clr::Blue});
    HWND type = AddComboBox(idType + base, {12, top + 28, 130, 200});
    HWND mode = AddComboBox(idMode + base, {150, top + 28, 150, 200});
    for (int i = 0; i < typeCount; ++i) SendMessageW(type, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(types[i]));
    for (int i = 0; i < modeCount; ++i) SendMessageW(mode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(modes[i]));
    SendMessageW(type, CB_SETCURSEL, 0, 0);
    SendMessageW(mode, CB_SETCURSEL, 0, 0);
    // The glyph picture is 16 x 13; the error icon beside it starts hidden and is shown by
    // ShowGlyph only when extraction yields no glyph.
    AddControl(L"STATIC", idGlyph + base, {nullptr, nullptr}, SS_BITMAP, {316, top + 32, 16, 13});
    HWND error = AddControl(L"STATIC", idError + base, {nullptr, nullptr}, SS_ICON, {340, top + 30, 16, 16});
    // The icon is loaded with LR_SHARED, so it is not destroyed by this window.
    SendMessageW(error, STM_SETICON,
                 reinterpret_cast<WPARAM>(LoadImageW(nullptr, IDI_ERROR, IMAGE_ICON, 16, 16, LR_SHARED)), 0);
    ShowWindow(error, SW_HIDE);
    AddControl(L"STATIC", idSource + base, {nullptr, nullptr}, SS_BITMAP, {372, top + 24, 96, 39});
  }

  // The selected index, or CB_ERR (-1) with no selection; the extractors then receive -1.
  int Selected(int id) const { return static_cast<int>(SendMessageW(Item(id), CB_GETCURSEL, 0, 0)); }

  void SetPicture(int id, HBITMAP bitmap) {
    SendMessageW(Item(id), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  }

  // Shows a new glyph (or the error picture when there is none) and frees the previous one.
  void ShowGlyph(int section, HBITMAP glyph, HBITMAP& kept) {
    const int base = section * kSection;
    SetPicture(idGlyph + base, glyph);
    ShowWindow(Item(idGlyph + base), glyph ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(idError + base), glyph ? SW_HIDE : SW_SHOW);
    // The old glyph is deleted only after the control holds the new one, so the control never
    // shows a deleted bitmap.
    if (kept) DeleteObject(kept);
    kept = glyph;
  }
  void ShowImageGlyph() {
    // Image glyphs are laid over the button face colour, so their olive ground matches the window.
    ShowGlyph(0, ExtractCheckImage(Selected(idType), Selected(idMode), GetSysColor(COLOR_BTNFACE)), imageGlyph_);
  }
  void ShowBoxGlyph() {
    ShowGlyph(1, ExtractCheckBox(Selected(idType + kSection), Selected(idMode + kSection)), boxGlyph_);
  }

  HBITMAP imageGlyph_ = nullptr, boxGlyph_ = nullptr;
  HBITMAP imageSource_ = nullptr, boxSource_ = nullptr;
};

}  // namespace

void ShowResourceCheck(HWND owner) {
  // The form lives on the stack, so it and its bitmaps are freed when ShowModal returns.
  TfrmResChk form;
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::formats
