/*
 * Runs a folder walk on a worker thread behind a small borderless progress window and hands back
 * the walk's results. SearchFilesInDirectory builds the options, shows TfrmZelt_SFID modally and
 * moves the results out once it closes. A 100 ms timer repaints the counters in ScanCounters and
 * closes the window once the walk has finished. The Stop button asks for confirmation and then
 * sets StopRequested. CanClose makes any other way of closing also stop the walk and join the
 * worker, so the results are complete before they are read.
 */
#include "search/win/SearchProgress.h"

#include "base/Utf.h"
#include "search/win/SearchUi.h"
#include "winui/UserPrompt.h"

namespace zelt::search {
namespace {

// Timer id for the 100 ms refresh. It is killed in both the self-close path and CanClose.
constexpr UINT_PTR kTimer = 1;
const TextPair kStop{"Stop scanning", "Остановить сканирование"};
const TextPair kStopHint{" click here to stop scanning |", " нажмите здесь, чтобы \r остановить сканирование |"};
const TextPair kMessage{"Please wait until\rthe scan is complete", "Пожалуйста, дождитесь\rзавершения сканирования"};
const TextPair kScanned{"Scanned", "Сканировано"};
const TextPair kFolders{"folders", "папки"};
const TextPair kFiles{"files", "файлы"};
const TextPair kFound{"Found files", "Найденно файлов"};
const TextPair kScanTime{"Scan time", "Время сканирования"};
const TextPair kAbortQuestion{"Are you sure you want to abort this process?",
                              "Вы уверены, что хотите прервать этот процесс?"};

// Static controls need "\r\n" to break a line. After each '\r' a '\n' is inserted and the index
// moves past it, so "until\rthe" becomes "until\r\nthe".
std::wstring Multiline(std::string text) {
  std::wstring w = Utf8ToWide(text);
  for (size_t i = 0; i < w.size(); ++i)
    if (w[i] == L'\r') w.insert(++i, 1, L'\n');
  return w;
}

}  // namespace

// The window is a bordered popup tool window with no caption bar.
TfrmZelt_SFID::TfrmZelt_SFID(std::string folder, FileWalkOptions options)
    : Form({"", ""}, 420, 150), folder_(std::move(folder)), options_(std::move(options)) {
  style_ = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
  exStyle_ = WS_EX_TOOLWINDOW;
  gradientCaption_ = false;
}

void TfrmZelt_SFID::OnCreate() {
  AddLabel(idMessage, {"", ""}, {10, 8, 400, 32}, akTopLeft, SS_CENTER);
  AddLabel(idFolder, {"", ""}, {10, 44, 400, 16}, akTopLeft, SS_PATHELLIPSIS);
  AddLabel(idScanned, {"", ""}, {10, 66, 400, 16});
  AddLabel(idFound, {"", ""}, {10, 86, 180, 16});
  AddLabel(idTime, {"", ""}, {190, 86, 220, 16}, akTopLeft, SS_RIGHT);
  AddButton(idStop, kStop, {110, 112, 200, 28});
  SetHint(idStop, kStopHint);
  SetStyle(idMessage, {L"Tahoma", 13, winui::fsBold, winui::clr::Navy});
  SetStyle(idFolder, {L"Tahoma", 13, 0, winui::clr::Maroon});
  // The message is set after the label exists and after its style is set, so it shows in bold navy
  // on two lines.
  SetWindowTextW(Item(idMessage), Multiline(Tr(kMessage)).c_str());
  ShowCounters();
}

void TfrmZelt_SFID::OnFirstActivate() {
  // Counters are zeroed and the timer is started before the worker starts, so the first tick never
  // shows totals from an earlier scan.
  ScanCounters.Clear();
  elapsed_ = 0;
  SetTimer(Handle(), kTimer, 100, nullptr);
  walk_.Start(folder_, options_);
}

void TfrmZelt_SFID::ShowCounters() {
  const std::string scanned = Tr(kScanned) + ": " + Tr(kFolders) + ":  " + std::to_string(ScanCounters.Folders) +
                              ", " + Tr(kFiles) + ": " + std::to_string(ScanCounters.Files);
  SetWindowTextW(Item(idScanned), Utf8ToWide(scanned).c_str());
  SetWindowTextW(Item(idFound), Utf8ToWide(Tr(kFound) + ": " + std::to_string(ScanCounters.Found)).c_str());
  SetWindowTextW(Item(idTime), Utf8ToWide(Tr(kScanTime) + ": " + FormatElapsed(elapsed_)).c_str());
  // The folder line shows whatever the worker reports as current. SS_PATHELLIPSIS shortens long
  // paths to fit.
  SetWindowTextW(Item(idFolder), Utf8ToWide(walk_.CurrentFolder()).c_str());
}

LRESULT TfrmZelt_SFID::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == kTimer) {
    // elapsed_ counts timer ticks at 100 ms each rather than measured time, so a late tick still
    // adds exactly 100.
    elapsed_ += 100;
    ShowCounters();
    // The question box runs its own loop; the window closes after it is answered.
    if (walk_.Finished() && !asking_) {
      KillTimer(Handle(), kTimer);
      LastScanTime = elapsed_;
      Close(IDOK);
    }
    return 0;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

bool TfrmZelt_SFID::OnCommand(int id, int, HWND) {
  if (id != idStop) return false;
  // A second click while the prompt is open, or a click after the walk has ended, is swallowed.
  if (asking_ || walk_.Finished()) return true;
  asking_ = true;
  // Only a Yes answer requests the stop. The walk then ends by itself and the timer closes the
  // window.
  if (winui::Prompt(Handle(), zmQuestion, kAbortQuestion) == IDYES) StopRequested = true;
  asking_ = false;
  return true;
}

bool TfrmZelt_SFID::CanClose() {
  // Refusing here keeps the window and its walk alive while the prompt's own message loop is still
  // running.
  if (asking_) return false;
  if (walk_.Running()) {
    // The worker never calls into this window, so waiting cannot deadlock; messages keep
    // running meanwhile so the program stays painted.
    StopRequested = true;
    WaitPumping([this] { return walk_.Finished(); });
  }
  // Join runs on every path, including after a normal finish, so the worker thread is always
  // reaped before Results is read.
  walk_.Join();
  KillTimer(Handle(), kTimer);
  LastScanTime = elapsed_;
  return true;
}

void SearchFilesInDirectory(const OwnerPlacement* placement, const std::string& folder, FoundList& list,
                            bool includeHidden, bool wantIcons, const std::string& masks) {
  list.clear();
  FileWalkOptions options;
  options.includeHidden = includeHidden;
  options.masks = masks;
  // Icons are looked up only when asked for. Otherwise options.icons stays at its default.
  if (wantIcons) options.icons = SystemIcons();
  TfrmZelt_SFID form(folder, options);
  if (placement) form.SetOwnerPlacement(*placement);
  form.ShowModal();
  // ShowModal returns only after the window has closed, and CanClose has joined the worker by
  // then, so the moved-out list is final.
  list = std::move(form.Results());
}

}  // namespace zelt::search
