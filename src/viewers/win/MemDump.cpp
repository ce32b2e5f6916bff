// TfrmZHMD: the memory dump. Reads at most 65,534 bytes of a file and lists them in colour
// in a rich-text control.
#include <windows.h>

#include <commdlg.h>

#include "base/File.h"
#include "base/Utf.h"
#include "ui/Messages.h"
#include "viewers/HexFormat.h"
#include "viewers/HexSearch.h"
#include "viewers/win/Viewers.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"

// After our headers: objbase.h (through richedit.h) defines "interface" as a macro.
#include <richedit.h>

namespace zelt::viewers {
namespace {

using namespace winui;

// The caption's "64Kb" matches kMaxDump, the largest number of bytes listed.
const TextPair kTitle{"Hexadecimal Memory Dump   (max - 64Kb)", "Шестнадцатеричный Дамп Памяти   (max - 64Kb)"};
const TextPair kOpen{"Open", "Открыть"};
const TextPair kOpenHint{" open an existing file |", " открыть существующий файл |"};
const TextPair kWait{"Process will take some period of time", "Процесс займет некоторое время"};
const TextPair kSelectFile{"Please select source file", "Пожалуйста, выберите исходный файл"};
const TextPair kTooLarge{"The length of the file is larger than 64 KB.", "Длина файла больше 64 КБайт."};
const TextPair kCannotOpen{"Cannot open the file", "Не удается открыть файл"};

// Larger files are listed only up to this many bytes, after an information prompt.
constexpr size_t kMaxDump = 0xFFFE;  // 65,534 bytes
enum { idClose = 100, idOpen, idWait, idRich, idPath };

// This EM_STREAMIN callback hands the control up to `size` bytes from the front of the string and
// removes them. Once the string is empty it reports 0 bytes, and the stream ends.
DWORD CALLBACK StreamRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* rest = reinterpret_cast<std::string*>(cookie);
  const size_t n = std::min(rest->size(), static_cast<size_t>(size));
  std::copy(rest->begin(), rest->begin() + static_cast<long>(n), buffer);
  rest->erase(0, n);
  *done = static_cast<LONG>(n);
  return 0;
}

// The RTF is taken by value because StreamRtf uses it up as it goes. Without SFF_SELECTION the
// stream replaces the whole content, and the caret then returns to the start.
void SetRtf(HWND rich, std::string rtf) {
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&rtf), 0, StreamRtf};
  SendMessageW(rich, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  SendMessageW(rich, EM_SETSEL, 0, 0);
  SendMessageW(rich, EM_SCROLLCARET, 0, 0);
}

// Text in Windows-1251 RTF form ("\'hh" for every byte above 0x7F).
std::string RtfEscape(const std::wstring& text) {
  std::string out;
  // Text that does not fit Windows-1251 becomes "?". Each byte from 0x80 up is written as an
  // escape: 0xE0, for example, becomes \'e0.
  for (char c : Utf8ToCp1251(WideToUtf8(text)).value_or("?")) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 0x80) {
      char hex[8];
      wsprintfA(hex, "\\'%02x", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

class TfrmZHMD : public Form {
 public:
  TfrmZHMD() : Form(kTitle, 720, 440) {
    resizable_ = true;
    minWidth_ = 181;
    minHeight_ = 127;
  }
  std::wstring testFile;  // set by tests: skips the open dialog

 protected:
  void OnCreate() override {
    // The rich edit library has to be loaded before AddRichEdit creates its control.
    LoadLibraryW(L"riched20.dll");
    AddButton(idClose, kCloseText, {4, 4, 90, 26});
    AddButton(idOpen, kOpen, {98, 4, 90, 26});
    SetHint(idOpen, kOpenHint);
    // The wait label and the rich edit share one rectangle, and Open shows only one of them at a
    // time.
    AddLabel(idWait, kWait, {4, 36, 712, 376}, akAll, SS_CENTER);
    AddRichEdit(idRich, {4, 36, 712, 376}, akAll, true, WS_HSCROLL | WS_VSCROLL | ES_MULTILINE);
    SendMessageW(Item(idRich), EM_SETTARGETDEVICE, 0, 1);  // no word wrap
    AddLabel(idPath, {"", ""}, {4, 416, 712, 20}, akBottomWide, SS_SUNKEN | SS_PATHELLIPSIS);
    ShowWindow(Item(idWait), SW_HIDE);
    // The prompt is drawn in colour 1 of the table, which is red, at \fs44 (22 points, since RTF
    // sizes are in half points), bold and italic, with the Cyrillic charset.
    SetRtf(Item(idRich),
           "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs44\\b\\i\\cf1  " + RtfEscape(W(kSelectFile)) + "\\par}");
  }

  // The file dialog opens as soon as the form is first shown, unless testFile is set.
  void OnFirstActivate() override { Open(); }

  // The listing with its colours and styles (kQueryRichText), or as plain lines.
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query == kQueryRichText) {
      answer = DescribeRichEdit(Item(idRich), 200000);
      return true;
    }
    if (query != kQueryLines) return false;
    for (wchar_t c : ItemText(idRich))
      if (c != L'\n') answer += c == L'\r' ? L'\n' : c;  // one "\n" per line, whatever the control gives
    return true;
  }

  bool OnCommand(int id, int, HWND) override {
    if (id == idClose) Close();
    else if (id == idOpen) Open();
    else return false;
    return true;
  }

 private:
  void Open() {
    std::wstring path = testFile;
    // Cancelling the dialog leaves the current listing and path unchanged.
    if (path.empty() && !AskFile(path)) return;
    // The path label is set before opening, so a file that fails still shows its name.
    SetWindowTextW(Item(idPath), path.c_str());
    ReadOnlyFile file(WideToUtf8(path));
    const int64_t size = file.IsOpen() ? file.Size() : -1;
    if (size < 0) {
      Prompt(Handle(), zmError, kCannotOpen);
      return;
    }
    size_t length = static_cast<size_t>(size);
    if (size > static_cast<int64_t>(kMaxDump)) {
      Prompt(Handle(), zmInfo, kTooLarge);
      length = kMaxDump;
    }
    std::vector<uint8_t> buffer(length);
    ShowWindow(Item(idRich), SW_HIDE);
    ShowWindow(Item(idWait), SW_SHOW);
    // Pumping messages lets the wait label paint before the read and the formatting block the
    // window.
    ProcessMessages();
    // A short read shrinks the buffer, so the listing never contains bytes that were not read.
    buffer.resize(file.ReadAt(0, buffer.data(), buffer.size()));  // only what was read is listed
    // The listing covers the bytes read, counted from offset 0.
    SetRtf(Item(idRich), DumpListingRtf(buffer.data(), buffer.size(), 0, '\x95', 10));
    ShowWindow(Item(idWait), SW_HIDE);
    ShowWindow(Item(idRich), SW_SHOW);
  }

  bool AskFile(std::wstring& path) {
    wchar_t file[MAX_PATH * 4] = {};
    const std::wstring title = WDisplay(kSelectFile);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Handle();
    ofn.lpstrFile = file;
    ofn.nMaxFile = static_cast<DWORD>(std::size(file));
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    // GetOpenFileNameW returns false on cancel, or when the dialog fails; path is then left as it
    // was.
    if (!GetOpenFileNameW(&ofn)) return false;
    path = file;
    return true;
  }
};

}  // namespace

// An empty file name makes Open ask with the file dialog.
void ShowHexMemoryDump(HWND owner) { ShowHexMemoryDumpOf(owner, L""); }

void ShowHexMemoryDumpOf(HWND owner, const std::wstring& file) {
  TfrmZHMD form;
  form.testFile = file;
  form.SetOwnerPlacement(PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::viewers
