// The files-in-folders windows: TfrmFilesInDir (the walk on the window thread, in the worker
// ZeltThread or in the progress window) and TfrmFilesInDirEx (folders first, then the files of
// each folder under a gauge). Both show their result in one owner-data line list.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "search/FilesInFolders.h"
#include "search/ZeltThread.h"
#include "winui/Form.h"
#include "winui/LineList.h"

namespace zelt::search {

// WM_COPYDATA with this dwData and a UTF-16 folder path: the window takes the folder as if its
// folder chooser had returned it (for scripts and tests that cannot drive the chooser's tree).
constexpr ULONG_PTR kCopyDataChooseFolder = 0x5A460000;

// What the two list-box windows share: the mask combo, the line list and its kinds, the
// statistics, help and "Information" popup, message pumping about every 50 ms.
class FilesListForm : public winui::Form {
 public:
  FilesListForm(TextPair title, int width, int height) : Form(title, width, height) {}
  enum { idSource = 100, idSourceLabel, idMask, idMaskHelp, idList, idRun, idInWindow, idStats, idHelp, idClose,
         idMode, idSpinner, idBar, idGauge, idScanned, idFound, idPath, idStop, idSearchLabel,
         idHidden = 130, idSubDir, idDisplay, idProgress, idIcons, idLabel, idThread, idMenuInfo = 300 };

 protected:
  void CreateShared(int listTop, int listHeight);
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool OnAutomation(WPARAM query, std::wstring& answer) override;
  bool CanClose() override;
  void OnLanguage() override;

  virtual void FolderChosen() = 0;
  // Source, Stop, help, mask help and close; false for other ids.
  bool SharedCommand(int id);
  // Marks a run in progress for its whole duration (the window refuses to close meanwhile).
  struct Running {
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    bool& flag_;
  };
  bool running_ = false;
  // A walk or formation is in progress (also while a worker runs).
  virtual bool Busy() const { return ScanBusy || running_; }
  void ChooseSource();
  std::string MaskForRun();  // moves a typed mask to the history; empty for the any-files item
  void AddLine(const std::string& text, int32_t tag, LineKind kind);
  void AddLines(const std::vector<ListLine>& lines);
  void AddStartLine();
  uint32_t FolderTag(const std::string& folder) const;
  // Lets pending messages run when 50 ms have passed since the last time.
  void PumpSometimes();
  bool AskStop();
  void ShowStatistics(const ScanStatistics& s);
  void ShowInformation(int line);
  void ShowOnly(const std::vector<int>& ids, const std::vector<int>& all);
  bool Checked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void Check(int id, bool on) { SendMessageW(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
  void SetTextNow(int id, const std::string& text);

  std::string folder_;  // with the path delimiter
  winui::LineList list_;
  std::vector<ListLine> formed_;
  bool wantIcons_ = false;
  bool hasResult_ = false;  // a run ended since the folder was chosen: the statistics button shows
  uint32_t lastPump_ = 0;
  std::string scanTime_ = "00:00:00,0", searchTime_ = "00:00:00,0", formationTime_ = "00:00:00,0";
  std::vector<std::string> history_;
};

class TfrmFilesInDir : public FilesListForm {
 public:
  TfrmFilesInDir();

 protected:
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void FolderChosen() override;
  bool Busy() const override { return FilesListForm::Busy() || state_ != stIdle; }

 private:
  enum State { stWaiting, stProgressBar, stGauge, stLabels, stIdle };
  class Observer;
  void ApplyRules();
  void EnterState(State state);
  void Prepare();
  void Run();
  void RunInWindow();
  void FormResult(FoundList& found);
  void Finish();
  void PollWorker();

  State state_ = stIdle;
  int spinner_ = 0;
  int found_ = 0;
  bool display_ = true;
  ZeltThread worker_;
};

class TfrmFilesInDirEx : public FilesListForm {
 public:
  TfrmFilesInDirEx();

 protected:
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;
  void FolderChosen() override;

 private:
  void Run();
  void SetBusy(bool busy, bool gauge);
};

void ShowFilesInDirWindow();
void ShowFilesInDirExWindow();

}  // namespace zelt::search
