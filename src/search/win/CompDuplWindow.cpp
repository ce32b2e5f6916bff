/*
 * Test window for the plain comparison, the progressive comparison and the duplicate-file dialog.
 * Two path edits with browse buttons supply the files, and a group holds the progressive
 * comparison's options. OnCommand reads the edits each time a button is clicked, so paths typed by
 * hand and paths set through SetPaths are treated alike. Each result is reported in an information
 * prompt.
 */
#include "search/win/CompDuplWindow.h"

#include "base/Utf.h"
#include "search/CompareFiles.h"
#include "search/DuplicateFile.h"
#include "search/win/CompareWindow.h"
#include "search/win/DuplicateFileDialog.h"
#include "winui/FilePick.h"
#include "winui/UserPrompt.h"

namespace zelt::search {

TfrmCompDupl::TfrmCompDupl() : Form({"Compare and duplicate files", "Сравнение и дубликаты файлов"}, 460, 250) {}

void TfrmCompDupl::OnCreate() {
  AddLabel(idFirstLabel, {"Name of first file", "Имя первого файла"}, {8, 8, 300, 16});
  AddEdit(idFirst, {8, 26, 400, 22}, akTopWide);
  AddButton(idFirstBrowse, {"...", "..."}, {414, 26, 38, 22}, akTopRight);
  AddLabel(idSecondLabel, {"Name of second file or Title", "Имя второго файла или Заголовок"}, {8, 54, 300, 16});
  AddEdit(idSecond, {8, 72, 400, 22}, akTopWide);
  AddButton(idSecondBrowse, {"...", "..."}, {414, 72, 38, 22}, akTopRight);
  AddGroupBox(idGroup, {" ZeltCompareFiles ", " ZeltCompareFiles "}, {8, 102, 444, 70}, akTopWide);
  AddCheckBox(idShowNames, {"View source names of files ", "Просмотр исходных имен файлов"}, {18, 122, 300, 20});
  AddLabel(idWidthLabel, {"Width of form", "Ширина формы"}, {18, 148, 120, 16});
  // ES_NUMBER keeps typed input to digits; the width is read only when ZeltCompareFiles is
  // clicked.
  AddEdit(idWidth, {140, 144, 60, 22}, akTopLeft, ES_NUMBER);
  SetWindowTextW(Item(idWidth), L"444");
  AddButton(idCompareFiles, {"CompareFiles", "CompareFiles"}, {8, 182, 140, 28});
  AddButton(idZeltCompare, {"ZeltCompareFiles", "ZeltCompareFiles"}, {158, 182, 140, 28});
  AddButton(idDuplicate, {"ZeltDuplicateFile", "ZeltDuplicateFile"}, {308, 182, 144, 28});
  AddCloseButton(idClose);
}

void TfrmCompDupl::SetPaths(const std::string& first, const std::string& second) {
  SetWindowTextW(Item(idFirst), Utf8ToWide(first).c_str());
  SetWindowTextW(Item(idSecond), Utf8ToWide(second).c_str());
}

std::string TfrmCompDupl::Path(int id) const { return WideToUtf8(ItemText(id)); }

void TfrmCompDupl::Report(bool identical) {
  winui::Prompt(Handle(), zmInfo,
                identical ? TextPair{"Files are identical!", "Файлы идентичны!"}
                          : TextPair{"Files are NOT identical!", "Файлы НЕ идентичны!"});
}

bool TfrmCompDupl::OnCommand(int id, int code, HWND) {
  // Only button clicks are handled; other notifications, such as edit changes, go back to Form.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case idFirstBrowse:
    case idSecondBrowse: {
      const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kAnyFileFilter);
      // An empty path means the picker was cancelled, and the edit keeps its text.
      if (!path.empty()) SetWindowTextW(Item(id == idFirstBrowse ? idFirst : idSecond), Utf8ToWide(path).c_str());
      return true;
    }
    case idShowNames:
      return false;   // the check box flips itself
    case idCompareFiles:
      // The plain comparison runs without a window and reports only identical or not.
      Report(CompareFiles(Path(idFirst), Path(idSecond), kCompareBlock));
      return true;
    case idZeltCompare: {
      // _wtoi gives 0 for an empty or non-numeric width, so it becomes 200; 150 also becomes 200,
      // while 600 stays 600.
      const int width = std::max(200, _wtoi(ItemText(idWidth).c_str()));
      const bool names = SendMessageW(Item(idShowNames), BM_GETCHECK, 0, 0) == BST_CHECKED;
      Report(ZeltCompareFiles(Handle(), Path(idFirst), Path(idSecond), width, names));
      return true;
    }
    case idDuplicate: {
      // The dialog's return code is shown by name rather than as a number.
      const int response = ZeltDuplicateFile(Handle(), Path(idFirst), Path(idSecond));
      // Any language other than Russian gets the English prefix.
      const bool ru = InterfaceLanguage() == zplRussian;
      winui::PromptText(Handle(), zmInfo,
                        Utf8ToWide(std::string(ru ? "Ответ оператора: " : "Operator's response: ") +
                                   ResponseName(response, ru)));
      return true;
    }
    case idClose:
      Close(IDCANCEL);
      return true;
  }
  return false;
}

void ShowCompareDuplicateWindow() { winui::ShowTool<TfrmCompDupl>(false); }

}  // namespace zelt::search
