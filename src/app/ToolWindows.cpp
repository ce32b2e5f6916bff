// The tool windows of every subsystem, registered under the entry names the menu table uses.
// One line per window: what the menu command passes and which entry point it reaches.
#include "app/ToolWindows.h"

#include "base/Utf.h"
#include "devaids/win/RtfInfoWindow.h"
#include "devaids/win/RttiWindows.h"
#include "devaids/win/SyntaxWindow.h"
#include "dialogs/win/Browsers.h"
#include "dialogs/ColourTable.h"
#include "dialogs/win/ColourDialog.h"
#include "dialogs/win/DateDialogs.h"
#include "dialogs/win/UrlElementWindow.h"
#include "devaids/win/XmlBuildWindow.h"
#include "devaids/win/XmlViewWindow.h"
#include "formats/win/ArchiveInfoWindow.h"
#include "formats/win/ArchiveToolWindow.h"
#include "formats/win/CarriedArchivers.h"
#include "formats/win/DllInformation.h"
#include "formats/win/FilePropertiesWindow.h"
#include "formats/win/InfoAbout.h"
#include "formats/win/ResourceCheck.h"
#include "formats/win/ResourceViewer.h"
#include "formats/win/ResourceWait.h"
#include "search/win/CompDuplWindow.h"
#include "search/win/CrcWindows.h"
#include "search/win/DuplicateFileDialog.h"
#include "search/win/FilesInDirWindows.h"
#include "search/win/SearchFilesWindow.h"
#include "search/win/MonitoringWindows.h"
#include "search/win/SizeCalculators.h"
#include "search/win/TextInFileWindow.h"
#include "shell/win/MenuCommands.h"
#include "shell/win/Program.h"
#include "sysinfo/win/DriveRecords.h"
#include "sysinfo/win/ApplicationWindows.h"
#include "sysinfo/win/SystemReports.h"
#include "text/win/ConvertWindows.h"
#include "text/win/NumberWindows.h"
#include "text/win/RussianWindows.h"
#include "viewers/PageSet.h"
#include "viewers/win/FindDialogs.h"
#include "viewers/win/ImageConvert.h"
#include "viewers/win/ImageViewer.h"
#include "viewers/win/Viewers.h"
#include "winui/UserPrompt.h"
#include "winui/ZeltMsg.h"

namespace zelt {
namespace {

// Returns the path of the running executable, which GetModuleFileNameW reports for a null module
// handle.
std::wstring ProgramPath() {
  wchar_t exe[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH * 2);
  // The count excludes the terminating null, so the string takes exactly n characters; a failed
  // call returns 0 and gives an empty path.
  return std::wstring(exe, n);
}

// Find Dialog > Show / Modal: the check window edits the shared find parameters first.
void ShowFullFindDialog(HWND owner) {
  // The modeless path passes 0 to the check window; a false result stops before the dialog is
  // touched.
  if (!viewers::RunFindCheckWindow(owner, 0)) return;
  // The reference is taken only after the check window has closed, so the dialog is set from what
  // that window left in the shared parameters.
  const auto& p = viewers::SharedFindParams();
  // Direction, options and the disabled and hidden masks are set before the dialog is shown, so it
  // opens with them.
  viewers::ConfigureFindDialog(p.direction, p.options, p.disabledMask, p.hiddenMask);
  viewers::ShowFindDialog(viewers::FindMember::Full, owner, p.position);
}

void RunModalFind(HWND owner) {
  // The modal path passes 1 to the check window instead of 0; a false result cancels it as well.
  if (!viewers::RunFindCheckWindow(owner, 1)) return;
  const auto& p = viewers::SharedFindParams();
  // Only a true result from the modal dialog leads to the message, whose text is built from
  // SharedFindParams() fetched anew after the dialog returns.
  if (viewers::RunModalFindDialog(owner, p.direction, p.options, p.position, p.disabledMask, p.hiddenMask))
    winui::ZeltMessage(zmInfo, viewers::FindOptionsMessage(viewers::SharedFindParams()), owner);
}

// Each RegisterToolLauncher call ties an entry name from the menu table to a lambda that gets a
// ToolCall carrying the owner window, the file, the menu item and its tag.
void RegisterViewers() {
  RegisterToolLauncher("TfrmZHMD", [](const ToolCall& c) { viewers::ShowHexMemoryDump(c.owner); });
  // The hex file view always gets the fixed arguments 3 and 4, nothing from the call.
  RegisterToolLauncher("TfrmZeltFileHex", [](const ToolCall& c) { viewers::ShowHexFileView(c.owner, 3, 4); });
  RegisterToolLauncher("TfrmLBH", [](const ToolCall& c) { viewers::ShowListBoxHex(c.owner, c.file); });
  RegisterToolLauncher("TfrmZeltFileDump", [](const ToolCall& c) { viewers::ShowFileDump(c.owner, c.file); });
  RegisterToolLauncher("TfrmZeltFileDumpEx", [](const ToolCall& c) { viewers::ShowFileDumpEx(c.owner, c.file); });
  // One entry both hides and shows: tag group 2 hides the full find dialog, any other group goes
  // through the check window and shows it.
  RegisterToolLauncher("TfrmZeltFndDlg", [](const ToolCall& c) {
    if (c.tag.group == 2) viewers::HideFindDialog(viewers::FindMember::Full);
    else ShowFullFindDialog(c.owner);
  });
  RegisterToolLauncher("TfrmZeltFndDlgMod", [](const ToolCall& c) { RunModalFind(c.owner); });
  RegisterToolLauncher("TfrmViewing", [](const ToolCall& c) { viewers::ShowViewing(c.owner, c.file); });
  RegisterToolLauncher("TfrmZeltTextFile", [](const ToolCall& c) {
    viewers::TextViewRequest request;
    request.path = c.file;
    // This entry serves more than one menu item; only the item named mnZelt_ViewTextEx turns on
    // save and print.
    request.saveAndPrint = std::string(c.item.name) == "mnZelt_ViewTextEx";
    // A false result from ViewTextFile is reported as a file that is not text, in English and
    // Russian.
    if (!viewers::ViewTextFile(c.owner, request))
      winui::Prompt(c.owner, zmInfo, {"The file is not a text", "Файл не текстовый"});
  });
  // The main window writes the prefix pages anew while it sets itself up.
  AddStartStep([](const std::wstring& temp) { viewers::WritePageSet(WideToUtf8(temp), viewers::PageWriter::MainWindow); },
               [] {});
  RegisterToolLauncher("TfrmZeltViewImg", [](const ToolCall& c) { viewers::ViewImageFile(c.owner, c.file); });
  // A start step takes two callbacks: the first gets the temporary folder path, the second takes
  // nothing. Here the first is empty and the second closes the image viewer.
  AddStartStep([](const std::wstring&) {}, [] { viewers::CloseImageViewer(); });
  // The image converter takes nothing from the call: no owner and no file.
  RegisterToolLauncher("TfrmImgConvert", [](const ToolCall&) { viewers::RunImageConvert(); });
}

void RegisterFormats() {
  RegisterToolLauncher("TfrmArcInf", [](const ToolCall& c) { ShowArchiveInfo(c.owner); });
  // The menu item's tag is cast to tArchiveExecute, so the tag picks what the archive tool is
  // given; the TfrmZ_Z entry below always passes _aeArchveZipVcl.
  RegisterToolLauncher("TfrmArcXXX", [](const ToolCall& c) { ShowArchiveTool(c.owner, formats::tArchiveExecute(c.item.tag)); });
  RegisterToolLauncher("TfrmZ_Z", [](const ToolCall& c) { ShowArchiveTool(c.owner, formats::_aeArchveZipVcl); });
  // The carried archivers get the temporary folder path in UTF-8 from the first callback and are
  // ended by the second.
  AddStartStep([](const std::wstring& temp) { formats::StartCarriedArchivers(WideToUtf8(temp)); },
               [] { formats::EndCarriedArchivers(); });
  // The resource viewer always opens with an empty path, not with the call's file.
  RegisterToolLauncher("TfrmResource", [](const ToolCall& c) { formats::ShowResourceViewer(c.owner, L""); });
  RegisterToolLauncher("TfrmResWait", [](const ToolCall& c) { formats::ShowResourceWait(c.owner); });
  RegisterToolLauncher("TfrmResChk", [](const ToolCall& c) { formats::ShowResourceCheck(c.owner); });
  RegisterToolLauncher("TfrmDllInfo", [](const ToolCall& c) { formats::ShowDllInformation(c.owner); });
  RegisterToolLauncher("FilePropertiesReport", [](const ToolCall& c) { formats::ShowFileProperties(c.owner, c.file); });
  RegisterToolLauncher("TfrmInfoAbout", [](const ToolCall& c) {
    // The file's path is converted to UTF-8 and passed with the kind iakFile.
    formats::ShowInfoAbout(c.owner, formats::iakFile, WideToUtf8(c.file));
  });
}

void RegisterSearch() {
  // Most search windows take nothing from the call and open without an owner.
  RegisterToolLauncher("TfrmCRC", [](const ToolCall&) { search::ShowCrcWindow(); });
  RegisterToolLauncher("TfrmCrcFolder", [](const ToolCall&) { search::ShowCrcFolderWindow(); });
  RegisterToolLauncher("TfrmCompDupl", [](const ToolCall&) { search::ShowCompareDuplicateWindow(); });
  RegisterToolLauncher("TfrmTextInFile", [](const ToolCall&) { search::ShowTextInFileWindow(); });
  RegisterToolLauncher("TfrmFilesInDir", [](const ToolCall&) { search::ShowFilesInDirWindow(); });
  RegisterToolLauncher("TfrmFilesInDirEx", [](const ToolCall&) { search::ShowFilesInDirExWindow(); });
  RegisterToolLauncher("TfrmSearchFiles", [](const ToolCall&) { search::ShowSearchFilesWindow(); });
  RegisterToolLauncher("TfrmMonitorTest", [](const ToolCall&) { search::ShowMonitorTestWindow(); });
  // Tag sub 1 passes true to the monitoring window; any other sub passes false.
  RegisterToolLauncher("TfrmMonitoring", [](const ToolCall& c) { search::ShowMonitoringWindow(c.tag.sub == 1); });
  RegisterToolLauncher("TfrmCalcFileSize", [](const ToolCall&) { search::ShowFileSizeCalculator(); });
  RegisterToolLauncher("TfrmCalcBlockSize", [](const ToolCall&) { search::ShowBlockSizeCalculator(); });
  RegisterToolLauncher("ZeltDuplicateFile", [](const ToolCall& c) {
    // The executable path is converted once and passed as both the source and the second argument
    // of ZeltDuplicateFile.
    const std::string self = WideToUtf8(ProgramPath());
    search::ZeltDuplicateFile(c.owner, self, self);
  });
}

void RegisterText() {
  RegisterToolLauncher("TfrmOemAnsi", [](const ToolCall&) { text::ShowOemAnsiWindow(); });
  // The tag group, cast to int, is passed on as the convert window's only argument.
  RegisterToolLauncher("TfrmConvert", [](const ToolCall& c) { text::ShowConvertWindow(static_cast<int>(c.tag.group)); });
  RegisterToolLauncher("TfrmZPL", [](const ToolCall&) { text::ShowZplWindow(); });
  RegisterToolLauncher("TfrmSort", [](const ToolCall&) { text::ShowSortWindow(); });
  RegisterToolLauncher("TfrmFChar", [](const ToolCall&) { text::ShowFirstCharWindow(); });
  RegisterToolLauncher("TfrmTZ", [](const ToolCall&) { text::ShowTzWindow(); });
  RegisterToolLauncher("TfrmNumber", [](const ToolCall&) { text::ShowNumberingWindow(); });
  RegisterToolLauncher("TfrmCalcStrSize", [](const ToolCall&) { text::ShowStringSizeWindow(); });
}

// A browser's result, when not empty, is shown as information.
void ShowResult(HWND owner, const std::string& result) {
  // The result is converted from UTF-8 to wide text for the prompt.
  if (!result.empty()) winui::PromptText(owner, zmInfo, Utf8ToWide(result));
}

void RegisterDialogs() {
  // The folder chooser is installed first, before the date picker and any dialog launcher.
  dialogs::InstallFolderChooser();
  // The criteria search's date buttons open the date dialog below their row.
  search::SetDatePicker([](HWND, POINT below, int32_t& day) {
    int y, m, d;
    // The stored day number is split into year, month and day for the dialog's record.
    search::CivilFromDays(day, &y, &m, &d);
    // The date record holds day, month and year in that order, as 8-, 8- and 16-bit fields.
    dialogs::tZeltDate date{static_cast<uint8_t>(d), static_cast<uint8_t>(m), static_cast<uint16_t>(y)};
    // When the dialog is cancelled, the function returns false and leaves day as it was.
    if (!dialogs::ShowDateDialog(below.x, below.y, date)) return false;
    // On acceptance the chosen date goes back to the caller as a day number through the reference.
    day = search::DayNumber(date.year, date.month, date.day);
    return true;
  });
  // Tags 240 to 243: hidden folders off for 240; the popup preset is tag - 240.
  RegisterToolLauncher("TfrmSelectFldrEx", [](const ToolCall& c) {
    std::string folder;
    // For example, tag 240 gives preset 0 and so passes false as the third argument. Tag 242 gives
    // preset 2, which becomes the popup only when it equals spProperties or spInformation;
    // otherwise the popup is spNone.
    const int preset = static_cast<int>(c.item.tag) - 240;
    const int popup = preset == dialogs::spProperties || preset == dialogs::spInformation ? preset : dialogs::spNone;
    // The chosen folder is shown only when SelectFolder returns true.
    if (dialogs::SelectFolder(c.owner, folder, preset != 0, popup)) ShowResult(c.owner, folder);
  });
  RegisterToolLauncher("TfrmBrowseDrv", [](const ToolCall& c) {
    // The drive browser gets the program's drive table and an empty starting text.
    ShowResult(c.owner, dialogs::BrowseDrive(dialogs::ProgramDriveTable(), ""));
  });
  RegisterToolLauncher("TfrmC_B_F", [](const ToolCall&) { dialogs::ShowCheckBrowseFolders(); });
  RegisterToolLauncher("TfrmCheck_BF", [](const ToolCall&) { dialogs::ShowCheckBrowseFolderEx(); });
  RegisterToolLauncher("TfrmBrwsDrv", [](const ToolCall& c) {
    // The question is asked on every call; only a Yes answer (IDYES) passes true for the CD
    // display.
    const bool cd = winui::Prompt(c.owner, zmQuestion, {"CD drive display? ", "Индикация CD-привода? "}) == IDYES;
    ShowResult(c.owner, dialogs::BrowseDriveEx(c.owner, cd));
  });
  // The FileUtil [RxLib] rows share BrowseFolder's entry; they show the pack's own dialogs.
  RegisterToolLauncher("TfrmBrowseDir", [](const ToolCall& c) {
    // Tag 0 passes true to RxBrowse; any other tag passes false.
    ShowResult(c.owner, dialogs::RxBrowse(c.owner, c.item.tag == 0));
  });
  RegisterToolLauncher("TfrmZeltDateDialog", [](const ToolCall& c) {
    RECT r{};
    // The dialog opens at the owner's top-left corner; if GetWindowRect fails, the zeroed
    // rectangle puts it at 0,0.
    GetWindowRect(c.owner, &r);
    dialogs::tZeltDate today;  // not a valid date: the dialog starts on today
    // The dialog's result is ignored; this entry only shows it.
    dialogs::ShowDateDialog(r.left, r.top, today);
  });
  RegisterToolLauncher("TfrmZeltDtTm", [](const ToolCall& c) { dialogs::ChooseDateTimeText(c.owner); });
  RegisterToolLauncher("TfrmZeltClr", [](const ToolCall& c) {
    // The first entry of the colour table is the starting colour; a negative tag means nothing was
    // chosen, and no message is shown.
    const int tag = dialogs::ChooseColour(c.owner, dialogs::kColourTable[0]);
    if (tag >= 0) winui::ZeltMessage(zmInfo, "Color: " + dialogs::ToolkitColourName(tag), c.owner);
  });
  RegisterToolLauncher("TfrmUrlElement", [](const ToolCall& c) { dialogs::ShowUrlElements(c.owner); });
}

void RegisterDevAids() {
  // Each development aid window gets only the owner, except the RTF information window, which also
  // gets the call's file.
  RegisterToolLauncher("TfrmSyntax", [](const ToolCall& c) { devaids::ShowSyntaxView(c.owner); });
  RegisterToolLauncher("TfrmRtfInfo", [](const ToolCall& c) { devaids::ShowRtfInformation(c.owner, c.file); });
  RegisterToolLauncher("TfrmRTTI", [](const ToolCall& c) { devaids::ShowRttiBrowser(c.owner); });
  RegisterToolLauncher("TfrmCompliance", [](const ToolCall& c) { devaids::ShowCompliance(c.owner); });
  RegisterToolLauncher("TfrmXmlBuild", [](const ToolCall& c) { devaids::ShowXmlBuild(c.owner); });
  RegisterToolLauncher("TfrmXmlView", [](const ToolCall& c) { devaids::ShowXmlView(c.owner); });
  RegisterToolLauncher("TfrmXmlWeb", [](const ToolCall& c) { devaids::ShowXmlWeb(c.owner); });
}

void RegisterSysInfo() {
  RegisterToolLauncher("DeviceParametersReport", [](const ToolCall&) { sysinfo::ShowDeviceParameters(); });
  RegisterToolLauncher("SystemReport", [](const ToolCall& c) {
    // Several menu items share this entry: mnWin_SysInfo opens the system information, and any
    // other item opens the system list picked by the tag group, with the owner.
    if (std::string(c.item.name) == "mnWin_SysInfo") sysinfo::ShowSystemInformation();
    else sysinfo::ShowSystemList(static_cast<int>(c.tag.group), c.owner);
  });
  // The application, class and process windows take nothing from the call.
  RegisterToolLauncher("TfrmAppClass", [](const ToolCall&) { sysinfo::ShowWindowClassProbe(); });
  RegisterToolLauncher("TfrmAppInfo", [](const ToolCall&) { sysinfo::ShowRunningApplications(); });
  RegisterToolLauncher("TfrmAppProc", [](const ToolCall&) { sysinfo::ShowRunningProcesses(); });
}

}  // namespace

// Registers all six groups in a fixed order, with the dialogs, the folder chooser and the date
// picker set up last.
void RegisterToolWindows() {
  RegisterViewers();
  RegisterFormats();
  RegisterSearch();
  RegisterText();
  RegisterDevAids();
  RegisterSysInfo();
  RegisterDialogs();
}

}  // namespace zelt
