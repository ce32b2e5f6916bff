#include "shell/win/AboutBox.h"

#include <intrin.h>

#include "base/Utf.h"
#include "shell/AboutFacts.h"
#include "ui/Messages.h"
#include "shell/win/SmallDialogs.h"
#include "winui/Form.h"

namespace zelt {
namespace {

namespace clr = winui::clr;

// Each pattern holds one "%s", which FormattedIn replaces with the application title.
const TextPair kCaption{"About for ”%s”...", "О ”%s”..."};
const TextPair kCredits{"Checking all “Zelt Unit Type” functions and units",
                        "Проверка всех “Zelt Unit Type” функций и модулей"};

// Gives the empty text when the key cannot be opened, the read fails, or the value is not REG_SZ.
std::string ProductName() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return "";
  wchar_t value[256] = L"";
  // The size passed to the read leaves out the last wchar_t of the zeroed buffer, so the text
  // stays terminated even when the stored value has no terminator.
  DWORD size = sizeof value - sizeof(wchar_t), type = 0;
  const bool read = RegQueryValueExW(key, L"ProductName", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
                        ERROR_SUCCESS && type == REG_SZ;
  RegCloseKey(key);
  return read ? WideToUtf8(value) : "";
}

// GetVersionExW is deprecated, so its warning is silenced around the call; a failed call gives the
// empty text.
std::string VersionLine() {
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&v)) return "";
#pragma GCC diagnostic pop
  return WindowsVersionText(v.dwMajorVersion, v.dwMinorVersion, v.dwBuildNumber, WideToUtf8(v.szCSDVersion));
}

// A 32-bit process on 64-bit Windows runs under WOW64.
bool IsWow64() {
  using IsWow64Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
  // The function is looked up at run time; if it is not found the result is false, the same as a
  // native process.
  const auto isWow64 = reinterpret_cast<IsWow64Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  BOOL wow = FALSE;
  return isWow64 && isWow64(GetCurrentProcess(), &wow) && wow;
}

// Raises the process and thread priorities while it lives and puts both back in every case.
class HighPriority {
 public:
  // The old classes are read before they are raised. The destructor restores only values that were
  // read: GetPriorityClass returns 0 and GetThreadPriority returns THREAD_PRIORITY_ERROR_RETURN on
  // failure.
  HighPriority() : processClass_(GetPriorityClass(GetCurrentProcess())), thread_(GetThreadPriority(GetCurrentThread())) {
    SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  }
  ~HighPriority() {
    if (processClass_) SetPriorityClass(GetCurrentProcess(), processClass_);
    if (thread_ != THREAD_PRIORITY_ERROR_RETURN) SetThreadPriority(GetCurrentThread(), thread_);
  }
  HighPriority(const HighPriority&) = delete;
  HighPriority& operator=(const HighPriority&) = delete;

 private:
  DWORD processClass_;
  int thread_;
};

// Counts TSC ticks across a 250 ms sleep at raised priority, and ClockMhz turns them into MHz.
// Pending messages are handled and a short sleep comes before the first reading, so the counted
// span covers only the 250 ms sleep. The block ends before the second ProcessMessages, so normal
// priority is back by then.
double MeasureClockMhz() {
  uint64_t ticks = 0;
  {
    HighPriority raised;
    winui::ProcessMessages();
    Sleep(10);
    const uint64_t start = __rdtsc();
    Sleep(250);
    ticks = __rdtsc() - start;
  }
  winui::ProcessMessages();
  return ClockMhz(ticks);
}

// "%.2n": thousands separators and two decimals in the user's number format.
std::string TwoDecimals(double value) {
  // If the locale query fails, "." and "," are used. The format asks for 2 decimals, a leading
  // zero, groups of 3, and negative order 1. For example, 2893.456 becomes the plain text
  // "2893.456000", which a US-style locale shows as "2,893.46".
  wchar_t decimal[8] = L".", thousand[8] = L",";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand, 8);
  NUMBERFMTW format{2, 1, 3, decimal, thousand, 1};
  wchar_t out[64] = L"";
  const std::wstring plain = std::to_wstring(value);
  // If formatting fails, the unformatted to_wstring text is returned instead.
  if (!GetNumberFormatW(LOCALE_USER_DEFAULT, 0, plain.c_str(), &format, out, 64)) return WideToUtf8(plain);
  return WideToUtf8(out);
}

// A pointer size of 8 means a 64-bit build; the measured clock comes last, followed by " MHz".
std::string HardwareLine(double mhz) {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return BitWidthText(sizeof(void*) == 8, IsWow64()) + ProcessorTypeText(info.dwProcessorType) +
         ProcessorCountText(info.dwNumberOfProcessors) + "   " + TwoDecimals(mhz) + " MHz";
}

class TfrmAbout : public winui::Form {
 public:
  // The form starts at 430 by 250; the owner flag decides later whether owner placement is used
  // for centring.
  TfrmAbout(bool hasOwner, std::string version, std::string years, bool beta)
      : Form({}, 430, 250), hasOwner_(hasOwner), version_(std::move(version)), years_(std::move(years)), beta_(beta) {
    className_ = L"TfrmAbout";
  }

 protected:
  enum { idTitle = 100, idVersion, idBeta, idCredits, idYears, idProduct, idHardware, idSysInfo, idClose };

  // kind_ must be set here, because OnPlaced and Target read it. Each label text is held in a
  // member that lives as long as the form, and the label gets a pointer into it.
  void OnCreate() override {
    PlayWave();
    kind_ = CurrentEntryKind();
    appTitle_ = WideToUtf8(winui::kApplicationTitle);
    captionEn_ = FormattedIn(kCaption.en), captionRu_ = FormattedIn(kCaption.ru);
    SetTitle({captionEn_.c_str(), captionRu_.c_str()});
    const TextPair same{appTitle_.c_str(), appTitle_.c_str()};
    AddLabel(idTitle, same, {92, 12, 320, 36});
    SetStyle(idTitle, {L"Times New Roman", 32, winui::fsBold, clr::Navy});
    AddLabel(idVersion, {version_.c_str(), version_.c_str()}, {92, 50, 120, 18});
    SetStyle(idVersion, {L"Tahoma", 14, winui::fsBold, clr::Maroon});
    AddLabel(idBeta, {" BETA", " BETA"}, {212, 50, 80, 18});
    SetStyle(idBeta, {L"Tahoma", 14, winui::fsBold, clr::Red});
    // The BETA label is always created but is visible only when beta_ is set.
    ShowWindow(Item(idBeta), beta_ ? SW_SHOW : SW_HIDE);
    AddLabel(idCredits, kCredits, {92, 76, 326, 34});
    SetStyle(idCredits, {L"Times New Roman", 16, winui::fsItalic, clr::Blue});
    yearsText_ = "© " + years_;
    AddLabel(idYears, {yearsText_.c_str(), yearsText_.c_str()}, {92, 112, 326, 16});
    product_ = ProductName() + VersionLine();
    AddLabel(idProduct, {product_.c_str(), product_.c_str()}, {12, 146, 406, 16});
    // Measuring the clock holds up creation for about a quarter of a second.
    hardware_ = HardwareLine(MeasureClockMhz());
    AddLabel(idHardware, {hardware_.c_str(), hardware_.c_str()}, {12, 166, 406, 16});
    AddBitBtn(idSysInfo, {"SysInfo...", "SysInfo..."}, {12, 217, 100, 25}, akBottomLeft, winui::Glyph::None,
              clr::Navy, clr::Blue);
    AddCloseButton(idClose);
  }

  void OnFirstActivate() override {
    // Only Move and Close stay in the system menu.
    HMENU menu = GetSystemMenu(Handle(), FALSE);
    // The loop runs from the last item back, because deleting by position shifts every item after
    // the one removed.
    DeleteMenu(menu, winui::kAboutCommand, MF_BYCOMMAND);
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
      if (GetMenuItemID(menu, static_cast<UINT>(i)) != SC_MOVE && GetMenuItemID(menu, static_cast<UINT>(i)) != SC_CLOSE)
        DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    // Only entry kinds other than 0 pause between steps.
    Move(entry_, kind_ != 0, true);
  }

  // The box is first seen where its entry movement starts, never at its final place.
  void OnPlaced() override {
    // An empty step list leaves the window where it was placed.
    entry_ = AboutEntrySteps(kind_, Target(), winui::WorkArea(), GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN));
    if (entry_.empty()) return;
    const Box& b = entry_.front();
    SetWindowPos(Handle(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // Setting closing_ makes a running entry in Move stop after its current step.
  bool CanClose() override {
    closing_ = true;
    return true;
  }
  void OnClosed() override {
    RECT r{};
    GetWindowRect(Handle(), &r);
    // The closing steps start from the window's current rectangle, so they still work when an
    // entry was cut short.
    Move(AboutClosingSteps(kind_, winui::ToBox(r), GetSystemMetrics(SM_CYSCREEN)), kind_ != 0, false);
  }

  bool OnCommand(int id, int, HWND) override {
    if (id == idClose) {
      // closing_ is set before Close, so the entry loop sees it during the message pumping in
      // Move.
      closing_ = true;
      Close(IDCANCEL);
    } else if (id == idSysInfo) {
      StartSystemProgram(Handle(), L"msinfo32.exe", nullptr);
    } else {
      return false;
    }
    return true;
  }
  // The About box does not open itself again.
  bool OnKey(WPARAM key) override { return key == VK_F1 || Form::OnKey(key); }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // A double-click on the caption is swallowed, so the box is never maximized or restored.
    // Painting draws icon resource 1 at 12,12, scaled to 64 pixels.
    if (msg == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION) return 0;
    if (msg == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      const int at = Scale(12), size = Scale(64);
      DrawIconEx(dc, at, at, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)), size, size, 0, nullptr,
                 DI_NORMAL);
      EndPaint(Handle(), &ps);
      return 0;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  // The entry kind depends on the second at which the box opens.
  static int CurrentEntryKind() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return AboutEntryKind(now.wSecond);
  }
  // Only the first "%s" is replaced; a pattern without one is returned unchanged.
  std::string FormattedIn(const char* pattern) const {
    std::string text = pattern;
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, appTitle_);
    return text;
  }
  static void PlayWave() { winui::PlayWaveResource(L"ZeltAbout"); }

  // Centred on the work area; the growing kinds centre in the owner when there is one.
  Box Target() const {
    RECT r{};
    GetWindowRect(Handle(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const Box work = winui::WorkArea();
    const OwnerPlacement none{};
    // Only kinds 0 and 9 with an owner centre in the owner's placement; all others centre on the
    // work area.
    const Point p = CenterInOwner((kind_ == 0 || kind_ == 9) && hasOwner_ ? OwnerPlacementOf() : none, w, h, work);
    return {p.x, p.y, w, h};
  }

  // Each step is shown and the screen repaints; `pause` waits 50 ms after each. A close
  // asked for during the entry ends the entry at once.
  void Move(const std::vector<Box>& steps, bool pause, bool entry) {
    for (const Box& b : steps) {
      // Handled messages may destroy the window, so each step first checks that it still exists.
      if (!IsWindow(Handle())) return;
      SetWindowPos(Handle(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
      // Without the pause, the window is repainted at once, children included, so each step shows.
      if (!pause) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      winui::ProcessMessages();
      if (pause) Sleep(50);
      // Closing only cuts entry movements short; the closing movement always runs to its end.
      if (entry && closing_) break;
    }
  }

  bool hasOwner_;
  std::string version_, years_, appTitle_, captionEn_, captionRu_, yearsText_, product_, hardware_;
  bool beta_;
  int kind_ = 0;
  std::vector<Box> entry_;
  bool closing_ = false;
};

// This is true while a box is shown, so a nested call returns at once.
bool g_aboutShown = false;

}  // namespace

void ShowAboutBox(HWND owner, const std::string& version, const std::string& years, bool beta) {
  if (g_aboutShown) return;
  g_aboutShown = true;
  // Reset clears the flag when the function leaves by any path, including an exception from
  // ShowModal.
  struct Reset {
    ~Reset() { g_aboutShown = false; }
  } reset;
  TfrmAbout about(owner != nullptr, version, years, beta);
  if (owner) about.SetOwnerPlacement(winui::PlacementOf(owner));
  about.ShowModal();
}

}  // namespace zelt
