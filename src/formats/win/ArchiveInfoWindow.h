// The archive information window (TfrmArcInf): asks for an ARJ, CAB, LZH, RAR or ZIP
// archive and lists, in a coloured list, the properties of the archive and of every file
// in it, read from the archive's own headers. It never extracts anything.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "formats/ArchiveLines.h"
#include "winui/Form.h"

namespace zelt {

class TfrmArcInf : public winui::Form {
 public:
  // With an empty `file` the first activation asks for an archive; otherwise it shows `file`.
  explicit TfrmArcInf(std::wstring file = L"");
  // Lists `file` (clearing the list first), as Open does after the dialog.
  void ShowArchive(const std::wstring& file);
  const std::vector<formats::ArchiveLine>& Lines() const { return lines_; }

  enum { idOpen = 100, idHeader, idList, idStatus, idClose };

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool OnAutomation(WPARAM query, std::wstring& answer) override;

 private:
  void Open();
  void AddLine(formats::ArchiveLineKind kind, const std::string& text);
  void ClearList();
  void ShowLines();
  void DrawLine(const DRAWITEMSTRUCT& item);
  formats::LineStyle LocaleStyle() const;

  std::wstring path_;
  std::vector<formats::ArchiveLine> lines_;
};

// Shows the window over `owner` (the main window moves off screen while it is open when it
// is the owner). An empty `file` asks for one.
void ShowArchiveInfo(HWND owner, const std::wstring& file = L"");

}  // namespace zelt
