/*
 * Plays a one-time cross-fade between two pictures kept in the program's resources, in a window
 * sized to those pictures. The constructor loads both pictures, and OnCreate sizes the client area
 * from fade step 0. OnFirstActivate removes the system menu, draws step 0 and starts a timer, and
 * each tick calls NextStep, which renders the next blended frame through FadeStep into a new GDI
 * bitmap and puts the step number in the title. At the last step NextStep stops the timer,
 * restores the system menu and clears running_, and CanClose reads running_ to decide whether the
 * window may close.
 */
#include "viewers/win/ImageConvert.h"

#include <string>

#include "viewers/Picture.h"
#include "viewers/PictureMotion.h"
#include "viewers/win/PictureGdi.h"
#include "winui/Automation.h"
#include "winui/Form.h"

namespace zelt::viewers {
namespace {

// Timer ID for the fade; NextStep kills the timer by this same ID.
constexpr UINT_PTR kFadeTimer = 1;
// The interval between fade steps, in milliseconds.
constexpr UINT kFadeStepMs = 100;

// A picture kept compressed in the program's resources; empty when it is missing or broken.
Picture StoredPicture(const wchar_t* name) {
  // FindResourceW fails when the resource is missing, so every later step is skipped and an empty
  // Picture comes back.
  HRSRC found = FindResourceW(nullptr, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  LoadResult result = LoadPicture(formats::ByteView(static_cast<const uint8_t*>(bytes), SizeofResource(nullptr, found)));
  // A decode failure also gives an empty Picture, so OnCreate and Show only have to test Empty().
  return result.picture ? std::move(*result.picture) : Picture{};
}

class TfrmImgConvert : public winui::Form {
 public:
  TfrmImgConvert() : Form({"Converting images", "Преобразование изображений"}, 400, 540) {
    className_ = L"TfrmImgConvert";
    first_ = StoredPicture(L"FADE_FIRST");
    last_ = StoredPicture(L"FADE_LAST");
  }
  ~TfrmImgConvert() override { FreeBitmap(); }

 protected:
  void OnCreate() override {
    // The client area takes the common size of the two pictures.
    const Picture start = FadeStep(first_, last_, 0);
    // When both pictures are missing, step 0 is empty and the window keeps its designed size of
    // 400 by 540. Unscale turns the frame's pixel size back into the form's units.
    if (!start.Empty()) SetClientSize(Unscale(static_cast<int>(start.width)), Unscale(static_cast<int>(start.height)));
  }

  void OnFirstActivate() override {
    running_ = true;
    // Clearing WS_SYSMENU takes the caption buttons away while the fade runs. SWP_FRAMECHANGED on
    // the next call makes the changed style take effect on the frame.
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) & ~WS_SYSMENU);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // Step 0 is drawn before the timer starts, so the first tick moves on to step 1.
    Show(0);
    SetTimer(Handle(), kFadeTimer, kFadeStepMs, nullptr);
  }

  // Closing is refused until NextStep reaches the last step and clears running_.
  bool CanClose() override { return !running_; }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      // The background is not erased, because Paint covers the whole client area itself.
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: Paint(); return 0;
      case WM_TIMER:
        // Other timer IDs fall through to the form's default handling.
        if (wParam == kFadeTimer) { NextStep(); return 0; }
        break;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryLines) return false;
    // An automation answer looks like "12 running" during the fade, or the last step followed by "
    // done".
    answer = std::to_wstring(step_) + (running_ ? L" running" : L" done");  // the step shown
    return true;
  }

 private:
  void FreeBitmap() {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
  }

  // Draws step `step` (0 the first picture, kFadeSteps the last).
  void Show(int step) {
    // step_ is stored before rendering, so NextStep and the automation answer both see the step
    // just shown.
    step_ = step;
    const Picture frame = FadeStep(first_, last_, step);
    // The previous frame's bitmap is deleted before the new one replaces it, so only one bitmap is
    // held at a time.
    FreeBitmap();
    bitmap_ = frame.Empty() ? nullptr : CreatePictureBitmap(frame);
    width_ = static_cast<int>(frame.width);
    height_ = static_cast<int>(frame.height);
    InvalidateRect(Handle(), nullptr, FALSE);
    // UpdateWindow paints at once instead of waiting for an idle queue, so each step appears on
    // its own tick.
    UpdateWindow(Handle());
  }

  void NextStep() {
    // Steps 1 up to kFadeSteps - 1 advance one per tick. Once the next step would reach
    // kFadeSteps, the final branch runs instead.
    if (step_ + 1 < kFadeSteps) {
      Show(step_ + 1);
      // en_ and ru_ are members, so they outlive this call while SetTitle is given their c_str()
      // pointers.
      en_ = "Converting images: " + std::to_string(step_) + "%";
      ru_ = "Преобразование изображений: " + std::to_string(step_) + "%";
      SetTitle({en_.c_str(), ru_.c_str()});
      return;
    }
    KillTimer(Handle(), kFadeTimer);
    // The final frame is shown explicitly at kFadeSteps.
    Show(kFadeSteps);
    SetTitle({"Converting images", "Преобразование изображений"});
    // This puts back the system menu that OnFirstActivate removed.
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) | WS_SYSMENU);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    running_ = false;
    RECT r{};
    GetWindowRect(Handle(), &r);
    // The cursor moves to 15 pixels left of the window's right edge and 15 pixels below its top.
    SetCursorPos(r.right - 15, r.top + 15);
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT client{};
    GetClientRect(Handle(), &client);
    if (bitmap_) {
      DrawPictureBitmap(dc, bitmap_, 0, 0, width_, height_);  // opaque: covers the frame
      // The drawn bitmap is excluded from the clip, so FillRect paints only the area the bitmap
      // does not cover.
      ExcludeClipRect(dc, 0, 0, width_, height_);
    }
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(Handle(), &ps);
  }

  Picture first_, last_;
  HBITMAP bitmap_ = nullptr;
  int width_ = 0, height_ = 0, step_ = 0;
  bool running_ = false;
  std::string en_, ru_;
};

}  // namespace

void RunImageConvert() { winui::ShowTool<TfrmImgConvert>(false); }

}  // namespace zelt::viewers
