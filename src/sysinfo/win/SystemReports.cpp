/*
 * Prints the system information and the System submenu's lists into the main window. Data always
 * comes from PlatformSystemSource(). Styled pages (system information, an .ini file, favorites)
 * arrive as a RichPage of runs, and RenderPage writes them into the main window's rich-text
 * control. Tables and line lists go through ShowTableReport and ShowLines. Their captions are
 * passed as functions so they are computed again after a language switch. Each output is tagged
 * with a content kind that the main window uses.
 */
#include "sysinfo/win/SystemReports.h"

#include <richedit.h>

#include "base/Utf.h"
#include "shell/win/MainWindow.h"
#include "shell/win/Program.h"
#include "search/win/SearchUi.h"
#include "sysinfo/Processes.h"
#include "sysinfo/SystemReport.h"
#include "winui/FilePick.h"
#include "winui/Style.h"
#include "shell/win/WebAddress.h"

namespace zelt::sysinfo {
namespace {

namespace clr = winui::clr;

// Content kinds of the reports (the main window's first-aid text and line drawing follow them).
enum : uint8_t { kindSystemInfo = 1, kindHotKeys = 3, kindEnvironment = 4, kindPrivileges = 5, kindDrivers = 6, kindProcesses = 7 };

// Character format of one run style: face, size in points, bold, underline and colour.
struct RunFont {
  const wchar_t* face;
  int points;
  bool bold, underline;
  COLORREF color;
};

// The style value is the array index, so the rows must stay in RunStyle's order, one per style.
const RunFont& FontOf(RunStyle style) {
  static const RunFont kFonts[] = {
      {L"Tahoma", 11, true, false, clr::Purple},          // rsHeading
      {L"MS Sans Serif", 10, false, false, clr::Maroon},  // rsLabel
      {L"MS Sans Serif", 10, false, false, clr::Blue},    // rsValue
      {L"Tahoma", 10, true, false, clr::Green},           // rsTrue
      {L"Tahoma", 10, true, false, clr::Red},             // rsFalse
      {L"Times New Roman", 10, false, false, clr::Blue},  // rsIniFile
      {L"Tahoma", 14, true, false, clr::Purple},          // rsIniSection
      {L"Tahoma", 10, false, false, clr::Maroon},         // rsIniKey
      {L"Times New Roman", 11, false, false, clr::Blue},  // rsIniValue
      {L"Tahoma", 36, true, false, clr::Red},             // rsNoSections
      {L"Times New Roman", 12, false, false, clr::Purple},  // rsFavPath
      {L"Tahoma", 10, false, false, clr::Maroon},         // rsFavEllipsis
      {L"Tahoma", 14, true, false, clr::Maroon},          // rsFavHeading
      {L"Times New Roman", 11, true, false, clr::Black},  // rsFavName
      {L"Tahoma", 8, false, true, clr::Blue},             // rsFavUrl
  };
  return kFonts[style];
}

// Indent counts points and is converted to twips (×20): indent 2 gives 40 twips. Bulleted runs get
// PFN_BULLET numbering.
void SetParagraph(HWND rich, const RichRun& run) {
  PARAFORMAT2 pf{};
  pf.cbSize = sizeof pf;
  pf.dwMask = PFM_STARTINDENT | PFM_NUMBERING | PFM_ALIGNMENT;
  pf.dxStartIndent = run.indent * 20;
  pf.wNumbering = run.bullet ? PFN_BULLET : 0;
  pf.wAlignment = run.centred ? PFA_CENTER : PFA_LEFT;
  SendMessageW(rich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

// Writes a composed page into the main window's rich-text view and scrolls it to the top.
void RenderPage(uint8_t kind, const RichPage& page) {
  // Nothing is drawn when there is no main window.
  TfrmZ_U_T* main = TfrmZ_U_T::Instance();
  if (!main) return;
  // BeginRichPage comes first, before the rich-text control is fetched and written.
  main->BeginRichPage(kind);
  HWND rich = main->RichEditControl();
  // Redraw stays off while the runs are inserted; it is switched back on after the last run.
  SendMessageW(rich, WM_SETREDRAW, FALSE, 0);
  PARAFORMAT2 tabs{};
  tabs.cbSize = sizeof tabs;
  tabs.dwMask = PFM_TABSTOPS;
  // Non-positive stops are skipped, and at most MAX_TAB_STOPS are kept; points become twips, so a
  // stop at 36 becomes 720.
  for (int stop : page.tabStops)
    if (stop > 0 && tabs.cTabCount < MAX_TAB_STOPS) tabs.rgxTabs[tabs.cTabCount++] = stop * 20;
  SendMessageW(rich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&tabs));
  for (const RichRun& run : page.runs) {
    // A selection of (-1, -1) collapses the caret to the end of the text. The format set next
    // applies to that empty selection, so the text replaced in takes it.
    CHARRANGE end{-1, -1};
    SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    // A negative indent keeps the paragraph format already in effect.
    if (run.indent >= 0) SetParagraph(rich, run);
    const RunFont& font = FontOf(run.style);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_CHARSET;
    // The size is given in twips: 10 points gives 200.
    cf.yHeight = font.points * 20;
    cf.crTextColor = font.color;
    // RUSSIAN_CHARSET lets Cyrillic text show in these faces.
    cf.bCharSet = RUSSIAN_CHARSET;
    cf.dwEffects = (font.bold ? CFE_BOLD : 0) | (font.underline ? CFE_UNDERLINE : 0);
    // Copies at most LF_FACESIZE - 1 characters plus the terminator into the fixed buffer.
    lstrcpynW(cf.szFaceName, font.face, LF_FACESIZE);
    SendMessageW(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    // The temporary wide string lives until the end of this statement, so its pointer stays valid
    // for the synchronous SendMessageW.
    SendMessageW(rich, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Utf8ToWide(run.text).c_str()));
  }
  // Puts the caret back at the start, turns redraw on, scrolls to the top and repaints, since
  // nothing was drawn during the inserts.
  CHARRANGE top{0, 0};
  SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&top));
  SendMessageW(rich, WM_SETREDRAW, TRUE, 0);
  SendMessageW(rich, WM_VSCROLL, SB_TOP, 0);
  InvalidateRect(rich, nullptr, TRUE);
}

// A list whose caption carries its count and follows language switches.
std::function<std::string()> Caption(ListKind kind, size_t count) {
  // Captures kind and count by value, so the caption can be computed again after this function
  // returns.
  return [kind, count] { return ListCaption(kind, count); };
}

void ShowHotKeys(TfrmZ_U_T& main, const SystemSource& source) {
  const std::vector<std::string> lines = HotKeyLines(source);
  size_t count = 0;
  // Blank separator lines are not counted in the caption's number.
  for (const std::string& line : lines) count += line.empty() ? 0 : 1;
  main.ShowLines(kindHotKeys, [count] { return HotKeyCaption(count); }, lines);
}

// The address of the hot-key reference page: "HotKeysPage" in the settings' "Parameters".
std::string HotKeyPageAddress() {
  // The built-in address is used when the setting is absent. Values longer than the 2048-character
  // buffer are truncated.
  wchar_t address[2048] = L"";
  GetPrivateProfileStringW(L"Parameters", L"HotKeysPage",
                           L"https://support.microsoft.com/windows/keyboard-shortcuts-in-windows-dcc61a57-8ff0-cffe-9796-cb9706c75eec",
                           address, 2048, Program().iniPath.c_str());
  return WideToUtf8(address);
}

void ShowIniFile(HWND owner, const SystemSource& source) {
  const std::string file = winui::PickOpenFile(owner, winui::kSelectSourceTitle,
                                               {"Initialization File  (*.ini)|*.ini|", "Initialization File  (*.ini)|*.ini|"});
  // An empty result (the dialog cancelled) shows nothing.
  if (!file.empty()) RenderPage(kindSystemInfo, IniPage(source, file));
}

void ShowFavorites(const SystemSource& source) {
  const std::string folder = ShellFolderPath(source, 4, false);
  RenderPage(kindSystemInfo, FavoritesPage(folder, CollectFavorites(source, folder)));
}

}  // namespace

void ShowSystemInformation() { RenderPage(kindSystemInfo, SystemReportPage(ComposeSystemReport(PlatformSystemSource()))); }

// With no main window, every code does nothing, including the hot-key help. Unknown codes are
// ignored. The shared rows vector is used by one table case per call.
void ShowSystemList(int code, HWND owner) {
  TfrmZ_U_T* main = TfrmZ_U_T::Instance();
  if (!main) return;
  const SystemSource& source = PlatformSystemSource();
  std::vector<std::vector<std::string>> rows;
  switch (code) {
    case slHotKeys: ShowHotKeys(*main, source); break;
    case slHotKeyHelp: OpenWebAddress(owner, HotKeyPageAddress()); break;
    case slEnvironment:
      for (const EnvironmentRow& r : EnvironmentRows(source.EnvironmentBlock())) rows.push_back({r.name, r.value, r.comment});
      main->ShowTableReport(kindEnvironment, Caption(ListKind::Environment, rows.size()),
                            {{"Parameter", "Параметр"}, {"Value", "Значение"}, {"Comment", "Комментарий"}}, rows);
      break;
    case slPrivileges:
      for (const Privilege& p : source.Privileges()) rows.push_back({p.name, p.displayName});
      main->ShowTableReport(kindPrivileges, Caption(ListKind::Privileges, rows.size()),
                            {{"Parameter", "Параметр"}, {"Value", "Значение"}}, rows);
      break;
    case slDrivers: {
      std::vector<int> icons;
      for (const std::string& name : DriverNames(source)) {
        rows.push_back({name});
        // The icons vector runs parallel to rows; -1 is stored where no small icon exists.
        const uint32_t icon = search::SmallIconIndex(name, 0);
        icons.push_back(icon == search::kNoIcon ? -1 : static_cast<int>(icon));
      }
      main->ShowTableReport(kindDrivers, Caption(ListKind::Drivers, rows.size()), {{"", ""}}, rows, false, icons);
      break;
    }
    case slProcessesByName: {
      std::vector<std::string> lines;
      for (const ProcessEntry& p : ListProcesses(source))
        if (p.name.find_first_not_of(' ') != std::string::npos) lines.push_back(" " + p.name);
      main->ShowLines(kindProcesses, Caption(ListKind::Processes, lines.size()), lines);
      break;
    }
    case slWindowsByTitle:
      // The window list shares the content kind of the process list.
      for (const WindowEntry& w : WindowsByTitle(source.TopWindows())) rows.push_back({w.title, w.className});
      main->ShowTableReport(kindProcesses, Caption(ListKind::Windows, rows.size()),
                            {{"Title", "Название"}, {"Class", "Класс"}}, rows);
      break;
    case slIniFile: ShowIniFile(owner, source); break;
    case slFavorites: ShowFavorites(source); break;
    default: break;
  }
}

}  // namespace zelt::sysinfo
