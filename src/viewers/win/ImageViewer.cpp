/*
 * Shows one picture file at a time in a resizable window: a white panel holds the picture, and a
 * strip below it holds a label with the size read from the file's header. ShowPicture loads the
 * file (metafiles through GDI), keeps a single viewer in a function-local static, and hands it the
 * picture; SetPicture turns the picture into a DIB section and builds the label and hint texts.
 * When the picture is larger than the panel, a mouse press starts a drag. StartDrag captures the
 * mouse, MoveTo moves left_ and top_ by the mouse delta within DragLimits, and EndDrag ends the
 * drag on any button-up, on capture loss or on close. A resize clamps the offset again, or resets
 * it to the origin.
 */
#include "viewers/win/ImageViewer.h"

#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>

#include "base/Utf.h"
#include "viewers/ImageSize.h"
#include "viewers/PictureMotion.h"
#include "viewers/win/PictureGdi.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/ZeltMsg.h"

namespace zelt::viewers {
namespace {

// Panel subtracts this strip, scaled to the current DPI, from the client height.
constexpr int kLabelStrip = 22;  // 96-DPI height of the size label's strip below the picture

class TfrmZeltViewImg : public winui::Form {
 public:
  TfrmZeltViewImg() : Form({"View image file", "Просмотр файла изображения"}, 480, 360) {
    className_ = L"TfrmZeltViewImg";
    resizable_ = true;
    minWidth_ = 123;
    minHeight_ = 123;
    style_ |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  }
  ~TfrmZeltViewImg() override { FreeBitmap(); }

  // Takes the loaded picture; its size label comes from the file's header.
  void SetPicture(const std::wstring& path, const Picture& picture) {
    FreeBitmap();
    bitmap_ = CreatePictureBitmap(picture);
    width_ = static_cast<int>(picture.width);
    height_ = static_cast<int>(picture.height);
    // A new picture starts at the origin, and any drag still in progress is dropped.
    left_ = top_ = 0;
    dragging_ = false;
    // The label is read from the file's header through ReadImageSize, not taken from the decoded
    // bitmap's width_ and height_.
    const PictureSize size = ReadImageSize(WideToUtf8(path), DecoderPictureSize);
    sizeText_ = std::to_string(size.width) + " x " + std::to_string(size.height);
    hintEn_ = " image width = " + std::to_string(size.width) + ", height = " + std::to_string(size.height) +
              " (pixels) |";
    hintRu_ = " ширина изображения = " + std::to_string(size.width) + ", высота = " +
              std::to_string(size.height) + " (пикселей) |";
    // Before the window exists there is no label to update; OnCreate calls ShowSize once the label
    // is made.
    if (Handle()) ShowSize();
  }

 protected:
  enum { idSize = 100 };

  void OnCreate() override {
    // The label is placed in the strip of the 360-unit design height and anchored bottom-left, so
    // it stays in the strip when the window is resized.
    AddLabel(idSize, {"0 x 0", "0 x 0"}, {6, 360 - kLabelStrip + 3, 300, 16}, akBottomLeft);
    ShowSize();
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_PAINT: Paint(); return 0;
      case WM_ERASEBKGND: return 1;
      case WM_SIZE: Resized(); break;
      // Any mouse button may start a drag. StartDrag ignores the press unless the picture can be
      // dragged and the press falls inside the panel.
      case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: StartDrag(lParam); return 0;
      case WM_MOUSEMOVE: if (dragging_) MoveTo(lParam); return 0;
      // The buttons' up messages and capture loss all end a drag. These cases break rather than
      // return, so the form's default handling still runs.
      case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: case WM_CAPTURECHANGED: EndDrag(); break;
      case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
          // In the client area the cursor shows the state: the move cursor while dragging,
          // otherwise RestCursor's view cursor or arrow.
          SetCursor(winui::ZeltCursor(dragging_ ? winui::zcImgMove : RestCursor()));
          return TRUE;
        }
        break;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryLines) return false;
    // The picture's offset and size in pixels, then the panel's size.
    const RECT panel = Panel();
    // The answer takes three lines: "left top", "width height" and then the panel's "right
    // bottom", all in pixels.
    answer = std::to_wstring(left_) + L" " + std::to_wstring(top_) + L"\n" + std::to_wstring(width_) + L" " +
             std::to_wstring(height_) + L"\n" + std::to_wstring(panel.right) + L" " + std::to_wstring(panel.bottom);
    return true;
  }

  void OnClosed() override { EndDrag(); }

 private:
  void FreeBitmap() {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
  }

  void ShowSize() {
    SetText(idSize, {sizeText_.c_str(), sizeText_.c_str()});
    SetHint(idSize, {hintEn_.c_str(), hintRu_.c_str()});
    InvalidateRect(Handle(), nullptr, FALSE);
  }

  // The area the picture is shown in (pixels): the client area above the size label.
  RECT Panel() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    // A window shorter than the strip gets an empty panel rather than a negative height.
    r.bottom = std::max<LONG>(0, r.bottom - Scale(kLabelStrip));
    return r;
  }
  DragLimits Limits() const {
    const RECT p = Panel();
    // The limits come from the panel size against the picture size, so they change on every
    // resize.
    return DragLimitsFor(p.right, p.bottom, width_, height_);
  }
  winui::tZeltCursorType RestCursor() const { return Limits().CanDrag() ? winui::zcImgView : winui::zcArrow; }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT client{};
    GetClientRect(Handle(), &client);
    const RECT panel = Panel();
    // With WM_ERASEBKGND suppressed, Paint fills the whole client area itself: first with the
    // button face colour for the strip, then with white over the panel.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    FillRect(dc, &panel, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (bitmap_) {
      const int saved = SaveDC(dc);
      // The clip keeps a large or offset picture out of the label strip. SaveDC and RestoreDC undo
      // the clip afterwards.
      IntersectClipRect(dc, panel.left, panel.top, panel.right, panel.bottom);
      DrawPictureBitmap(dc, bitmap_, left_, top_, width_, height_);
      RestoreDC(dc, saved);
    }
    EndPaint(Handle(), &ps);
  }

  void Resized() {
    const RECT p = Panel();
    // When ResetOnResize answers true for the new panel and picture sizes, the offset goes back to
    // the origin before it is clamped.
    if (ResetOnResize(p.right, p.bottom, width_, height_)) left_ = top_ = 0;
    const DragLimits limits = Limits();
    // The offset is clamped again because a larger panel can narrow the range the picture may move
    // in.
    left_ = limits.ClampLeft(left_);
    top_ = limits.ClampTop(top_);
    InvalidateRect(Handle(), nullptr, FALSE);
  }

  void StartDrag(LPARAM at) {
    if (!Limits().CanDrag()) return;
    POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    const RECT panel = Panel();
    // A press on the label strip, below the panel, does not start a drag.
    if (!PtInRect(&panel, p)) return;
    dragging_ = true;
    from_ = p;
    // With the mouse captured, moves outside the window keep arriving until the button is
    // released.
    SetCapture(Handle());
    SetCursor(winui::ZeltCursor(winui::zcImgMove));
  }

  void MoveTo(LPARAM at) {
    const POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    const DragLimits limits = Limits();
    // The position moves by the mouse delta since the last point. For example, from_ at (100, 50)
    // and the mouse now at (110, 45) add 10 to left_ and take 5 from top_, before clamping.
    left_ = limits.ClampLeft(left_ + p.x - from_.x);
    top_ = limits.ClampTop(top_ + p.y - from_.y);
    // from_ follows the mouse, so each later move adds only the newest delta.
    from_ = p;
    InvalidateRect(Handle(), nullptr, FALSE);
  }

  void EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // WM_CAPTURECHANGED also calls EndDrag, and capture may already belong to another window by
    // then, so it is released only while still ours.
    if (GetCapture() == Handle()) ReleaseCapture();
    SetCursor(winui::ZeltCursor(RestCursor()));
  }

  HBITMAP bitmap_ = nullptr;
  int width_ = 0, height_ = 0, left_ = 0, top_ = 0;
  bool dragging_ = false;
  POINT from_{};
  std::string sizeText_ = "0 x 0", hintEn_, hintRu_;
};

std::unique_ptr<TfrmZeltViewImg>& Viewer() {
  // This is the one viewer of the process. ShowPicture reuses it while its window lives, and
  // CloseImageViewer frees it.
  static std::unique_ptr<TfrmZeltViewImg> viewer;
  return viewer;
}

}  // namespace

bool ShowPicture(const std::wstring& path) {
  LoadResult loaded = LoadAnyPicture(WideToUtf8(path), winui::SystemDpi());
  // A file that fails to load, or loads empty, returns false without creating or touching the
  // viewer.
  if (!loaded.picture || loaded.picture->Empty()) return false;
  auto& viewer = Viewer();
  // A viewer whose window was closed no longer has a valid handle. It is freed, and a new one is
  // made.
  if (viewer && !IsWindow(viewer->Handle())) viewer.reset();  // closed: a new window
  // `created` is true when a live viewer already exists: that window is only shown and brought to
  // the foreground. A new viewer goes through ShowModeless instead.
  const bool created = viewer != nullptr;
  if (!viewer) viewer = std::make_unique<TfrmZeltViewImg>();
  viewer->SetPicture(path, *loaded.picture);
  if (created) {
    ShowWindow(viewer->Handle(), SW_SHOW);
    SetForegroundWindow(viewer->Handle());
  } else {
    viewer->ShowModeless();
  }
  return true;
}

// Destroying the viewer object here is what frees its bitmap through the destructor.
void CloseImageViewer() { Viewer().reset(); }

void ViewImageFile(HWND owner, const std::wstring& path) {
  if (ShowPicture(path)) return;
  wchar_t name[MAX_PATH * 2] = {};
  // The path is copied into a fixed buffer, cut short if longer and null-terminated, because
  // PathCompactPathW shortens the text in place.
  lstrcpynW(name, path.c_str(), MAX_PATH * 2);
  HDC dc = GetDC(owner);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // The name is shortened with an ellipsis to fit 600 units at the system DPI in the default GUI
  // font, so a long path does not stretch the error box.
  PathCompactPathW(dc, name, winui::ScaleTo(600, winui::SystemDpi()));
  SelectObject(dc, old);
  ReleaseDC(owner, dc);
  winui::ZeltMessage(zmError, WideToUtf8(name) + "\r\r" + Tr({"Is not graphic file", "Это не графический файл"}),
                     owner);
}

}  // namespace zelt::viewers
