/*
 * Builds a modal dialog that asks what to do when an incoming file meets a file of the same name
 * that is already present. ReadFacts gathers each file's path parts, size, local creation time and
 * large shell icon. OnCreate lays out the dialog top-down from those facts, using the full layout
 * or a short form depending on whether the present file was found. Clicking a response button
 * stores its value in `response` and closes the dialog, and ZeltDuplicateFile returns that value.
 * The dialog owns both icons and destroys them in its destructor.
 */
#include "search/win/DuplicateFileDialog.h"

#include <string>

#include "base/Utf.h"
#include "search/CompareFiles.h"
#include "search/win/CompareWindow.h"
#include "winui/UserNumbers.h"
#include "winui/App.h"
#include "winui/FilePick.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"

// After the program's headers: objbase.h defines `interface` as a macro.
#include <shellapi.h>
#include <shlwapi.h>

namespace zelt::search {
namespace {

// A response button's id is idResponse plus its tDuplicateResponse value, and OnCommand subtracts
// idResponse to get the value back.
enum {
  idIcon = 100, idName, idFromTitle, idFromFolder, idFromInfo, idFromOpen, idPresentTitle, idPresentFolder,
  idPresentInfo, idPresentOpen, idCompare,
  idResponse = 200   // + tDuplicateResponse
};

// What the dialog shows of one file.
struct FileFacts {
  bool ok = false;
  std::wstring path, folder, name;
  int64_t size = 0;
  SYSTEMTIME created{};
  HICON icon = nullptr;
};

// Splits at the last backslash or slash, and the folder keeps the separator: "C:\a\b.txt" gives
// folder "C:\a\" and name "b.txt". With no separator the folder is empty and the name is the whole
// path. An empty path or a failed FindFirstFileW returns ok false with only the three strings
// filled.
FileFacts ReadFacts(const std::string& utf8) {
  FileFacts f;
  f.path = Utf8ToWide(utf8);
  const size_t slash = f.path.find_last_of(L"\\/");
  f.folder = slash == std::wstring::npos ? L"" : f.path.substr(0, slash + 1);
  f.name = slash == std::wstring::npos ? f.path : f.path.substr(slash + 1);
  WIN32_FIND_DATAW data{};
  HANDLE find = f.path.empty() ? INVALID_HANDLE_VALUE : FindFirstFileW(f.path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return f;
  FindClose(find);
  // Joins the two 32-bit halves: high 1 and low 5 give 4294967301 bytes.
  f.size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  FILETIME local{};
  // The creation time is moved to local time before it is split into day, month and time fields
  // for the info line.
  FileTimeToLocalFileTime(&data.ftCreationTime, &local);
  FileTimeToSystemTime(&local, &f.created);
  SHFILEINFOW info{};
  // The icon is only set when SHGetFileInfoW succeeds, and the destructor frees whatever is set
  // here.
  if (SHGetFileInfoW(f.path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON)) f.icon = info.hIcon;
  f.ok = true;
  return f;
}


class TfrmDuplicateFile : public winui::Form {
 public:
  TfrmDuplicateFile(const std::string& incoming, const std::string& present)
      : Form({"Duplicate file", "Повторяющийся файл"}, kWidth, kHeight), first_(ReadFacts(incoming)),
        second_(ReadFacts(present)), incoming_(incoming), present_(present) {}
  ~TfrmDuplicateFile() override {
    if (first_.icon) DestroyIcon(first_.icon);
    if (second_.icon) DestroyIcon(second_.icon);
  }
  // Stays drStop unless a response button is clicked, so closing the dialog any other way reports
  // drStop.
  int response = drStop;

 protected:
  static constexpr int kWidth = 440, kHeight = 330, kM = 8, kRow = 18;

  void OnCreate() override {
    HWND icon = AddControl(L"STATIC", idIcon, {nullptr, nullptr}, WS_CHILD | WS_VISIBLE | SS_ICON, {kM, kM, 32, 32});
    if (first_.icon) SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(first_.icon), 0);
    // hint_[0] holds the name's hint, and hint_[1] and hint_[2] hold the two folder hints filled
    // by Block.
    Fitted(AddLabel(idName, {nullptr, nullptr}, {kM + 40, kM + 8, kWidth - 2 * kM - 40, kRow}), first_.name,
           &hint_[0]);
    SetStyle(idName, {L"Tahoma", 14, winui::fsBold, winui::clr::Navy});
    int y = kM + 44;
    Block(y, idFromTitle, {"This file is from", "Данный файл из"}, first_, &hint_[1]);
    y += 4 * kRow + 10;
    // When the present file could not be read, the short form shows only one title row holding its
    // full path.
    if (second_.ok) {
      Block(y, idPresentTitle, {"Present in ", "Присутствует в "}, second_, &hint_[2]);
      y += 4 * kRow + 10;
    } else {
      // Short form: the title names the second file; folder, information and Open are left out.
      presentTitle_[0] = "Present in " + WideToUtf8(second_.path);
      presentTitle_[1] = "Присутствует в " + WideToUtf8(second_.path);
      AddLabel(idPresentTitle, {presentTitle_[0].c_str(), presentTitle_[1].c_str()}, {kM, y, kWidth - 2 * kM, kRow});
      SetStyle(idPresentTitle, {L"Tahoma", 13, winui::fsBold, winui::clr::Maroon});
      y += kRow + 10;
    }
    // Three buttons per row with kM gaps between them and at both edges: (440 - 32) / 3 = 136.
    const int w = (kWidth - 4 * kM) / 3;
    const TextPair texts[] = {{"Replace", "Заменить"},     {"Add", "Добавить"},         {"Skip", "Пропустить"},
                              {"Replace All", "Заменить все"}, {"Add All", "Добавить Все"}, {"Skip All", "Пропустить Все"}};
    // Button i gets id idResponse + drReplace + i, in column i % 3 and row i / 3. The six texts
    // must therefore follow the order of tDuplicateResponse starting at drReplace.
    for (int i = 0; i < 6; ++i)
      AddButton(idResponse + drReplace + i, texts[i], {kM + (i % 3) * (w + kM), y + (i / 3) * 30, w, 26});
    y += 60;
    // Compare is offered only when both files were read and have equal sizes. Otherwise Stop
    // loading takes the whole row.
    const bool sameSize = second_.ok && first_.size == second_.size;
    if (sameSize) {
      AddBitBtn(idCompare, {"Compare", "Сравнить"}, {kM, y, w, 26}, akTopLeft, winui::Glyph::Yes, winui::clr::Green,
                winui::clr::Lime);
      AddBitBtn(idResponse + drStop, {"Stop loading", "Прекратить загрузку"}, {kM * 2 + w, y, 2 * w + kM, 26}, akTopLeft,
                winui::Glyph::Abort, winui::clr::Maroon, winui::clr::Red);
    } else {
      AddBitBtn(idResponse + drStop, {"Stop loading", "Прекратить загрузку"}, {kM, y, kWidth - 2 * kM, 26}, akTopLeft,
                winui::Glyph::Abort, winui::clr::Maroon, winui::clr::Red);
    }
    y += 26 + kM;
    // The dialog ends below its last row (shorter in the short form).
    SetClientSize(kWidth, y);
  }

  bool OnCommand(int id, int code, HWND) override {
    if (code != BN_CLICKED) return false;
    // Every id from idResponse + drStop to idResponse + drSkipAll, which covers Stop loading and
    // the six response buttons, ends the dialog with its value.
    if (id >= idResponse + drStop && id <= idResponse + drSkipAll) {
      response = id - idResponse;
      Close(IDOK);
      return true;
    }
    if (id == idCompare) {
      // The outcome is only shown in a prompt, and the dialog stays open for a response.
      const bool same = ZeltCompareFiles(Handle(), incoming_, present_, 333, false);
      winui::Prompt(Handle(), zmInfo,
                    same ? TextPair{"Files are identical!", "Файлы идентичны!"}
                         : TextPair{"Files are NOT identical!", "Файлы НЕ идентичны!"});
      return true;
    }
    if (id == idFromOpen || id == idPresentOpen) {
      OpenFile(id == idFromOpen ? first_.path : second_.path);
      return true;
    }
    return false;
  }

 private:
  // Shrinks the text to the label's client width. Only when the text was shortened does the full
  // text become the label's hint, framed as " text |" like the other hints, and it is stored in
  // the given member string.
  void Fitted(HWND label, const std::wstring& text, std::string* hint) {
    RECT r{};
    GetClientRect(label, &r);
    bool shortened = false;
    SetWindowTextW(label, winui::FitPath(label, text, r.right, &shortened).c_str());
    if (shortened) {
      *hint = " " + WideToUtf8(text) + " |";
      SetHint(GetDlgCtrlID(label), {hint->c_str(), hint->c_str()});
    }
  }

  // Lays out four rows of kRow: the title, the indented folder, the date and size line, and the
  // Open button. Their ids are titleId to titleId + 3, which relies on the enum order From/Present
  // Title, Folder, Info, Open.
  void Block(int y, int titleId, const TextPair& title, const FileFacts& f, std::string* hint) {
    AddLabel(titleId, title, {kM, y, kWidth - 2 * kM, kRow});
    SetStyle(titleId, {L"Tahoma", 13, winui::fsBold, winui::clr::Maroon});
    Fitted(AddLabel(titleId + 1, {nullptr, nullptr}, {kM + 12, y + kRow, kWidth - 2 * kM - 12, kRow}), f.folder, hint);
    // The info line is built once, in the interface language current when the dialog is created.
    // info_[0] belongs to the incoming file and info_[1] to the present one.
    const bool ru = InterfaceLanguage() == zplRussian;
    info_[titleId == idFromTitle ? 0 : 1] =
        DuplicateInfoLine(f.created.wDay, f.created.wMonth, f.created.wYear, f.created.wHour, f.created.wMinute,
                          f.created.wSecond, f.size, ru, winui::UserNumberSeparators().thousands);
    const std::string& info = info_[titleId == idFromTitle ? 0 : 1];
    AddLabel(titleId + 2, {info.c_str(), info.c_str()}, {kM + 12, y + 2 * kRow, kWidth - 2 * kM - 12, kRow});
    AddButton(titleId + 3, {"Open", "Открыть"}, {kWidth - kM - 90, y + 3 * kRow - 2, 90, 24});
    SetHint(titleId + 3, {" click here to open file |", " нажмите здесь, чтобы открыть файл |"});
  }

  // The default verb when the file's type has a program; otherwise the "open with" chooser,
  // started with the path as the whole remainder of its command line.
  void OpenFile(const std::wstring& path) {
    wchar_t program[MAX_PATH] = {};
    // FindExecutableW reports success with a value above 32, and the found program path must also
    // be non-empty.
    if (reinterpret_cast<INT_PTR>(FindExecutableW(path.c_str(), nullptr, program)) > 32 && program[0]) {
      ShellExecuteW(Handle(), nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      return;
    }
    const std::wstring parameters = OpenWithParameters(path);
    // With no chooser parameters, nothing is started.
    if (parameters.empty()) return;
    wchar_t rundll[MAX_PATH] = {};
    // rundll32.exe is taken from the system directory, not looked up on the search path.
    GetSystemDirectoryW(rundll, MAX_PATH);
    PathAppendW(rundll, L"rundll32.exe");
    ShellExecuteW(Handle(), L"open", rundll, parameters.c_str(), nullptr, SW_SHOWNORMAL);
  }

  FileFacts first_, second_;
  std::string incoming_, present_;
  std::string hint_[3], info_[2], presentTitle_[2];
};

}  // namespace

// The dialog is placed over the owner only when an owner is given, and `response` is read after
// the modal loop ends.
int ZeltDuplicateFile(HWND owner, const std::string& incoming, const std::string& present) {
  TfrmDuplicateFile dialog(incoming, present);
  if (owner) dialog.SetOwnerPlacement(winui::PlacementOf(owner));
  dialog.ShowModal();
  return dialog.response;
}

}  // namespace zelt::search
