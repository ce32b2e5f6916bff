// The program's settings file (its path with ".ini"), read at start and written as things
// change, and the program folders.
#pragma once
#include <string>

#include "shell/Settings.h"

namespace zelt {

// Computed once, on first call.
const std::wstring& SettingsFileName();

// The one settings interface of the program. A failed write is reported to the error log
// once per run ("Unable to write to ..."); the values in memory stay as chosen.
Settings& AppSettings();
void ReportSettingsWriteFailure();

// The general switches as read at start; the windows change them and then write them.
GeneralSettings& CurrentGeneralSettings();
void LoadGeneralSettings();
// The looks of the form-text and type-information displays ("FontParameters"), read at start
// with the general settings.
FontParameters& CurrentFontParameters();
// The XML viewer's font, sizes, indentation and styles: read at start, written at the end of
// the run when the viewer changed them.
XmlViewerSettings& CurrentXmlViewerSettings();
void XmlViewerSettingsChanged();
void WriteChangedXmlViewerSettings();

enum tStandardDirectory { _sdCurrent, _sdWindows, _sdTempPath, _sdSystem, _sdProgram, _sdSysDrive };
std::wstring StandardDirectory(tStandardDirectory kind, bool trailingBackslash);

// Value names under HKCU "...\Explorer\Shell Folders", in tSystemFolders order.
enum tSystemFolders {
  _sfAppData, _sfCache, _sfCookies, _sfDesktop, _sfFavorites, _sfFonts, _sfHistory,
  _sfLocalAppData, _sfLocalSettings, _sfMyMusic, _sfMyPictures, _sfMyVideo, _sfNetHood,
  _sfPersonal, _sfPrintHood, _sfPrograms, _sfRecent, _sfSendTo, _sfStartMenu, _sfStartup,
  _sfTemplates
};
std::wstring ShellFolder(tSystemFolders folder, bool trailingBackslash);

}  // namespace zelt
