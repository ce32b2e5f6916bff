// The program's message windows: every message shown to the user goes through these instead
// of the system message box. The kind chooses icon, sound, title font and buttons; texts are
// UTF-8; line breaks are "\r" or "\r\n"; tab characters align caption/value pairs.
//
//   if (!ok) winui::ZeltMessage(zmError, Tr(kWrongExtension), Handle());
//   if (winui::ZeltMessage(zmQuestion, Tr(kReplaceIt), Handle())) ...
//
// All operations are modal and return the confirmed flag (true for Yes, and for No in
// zmConfirmation); ZeltMessageChoseNo() tells afterwards whether No was pressed. Esc, the
// close box and Close/Cancel leave both false.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/Messages.h"

namespace zelt::winui {

// Centred over `owner` (or on the work area when owner is null).
bool ZeltMessage(tZeltMessage kind, const std::string& text, HWND owner = nullptr, bool stayOnTop = false);
// Centred in a placement; on the work area when its height is 0 or the message is larger.
bool ZeltMessageAt(tZeltMessage kind, const std::string& text, const OwnerPlacement& placement,
                   bool stayOnTop = false);
bool ZeltMessageChoseNo();
// The list message (no owner): heading, the first maxLines lines and "… … …" when cut.
bool ZeltListMessage(const std::vector<std::string>& lines, const std::string& heading, tZeltMessage kind,
                     bool stayOnTop, size_t maxLines, bool indent);
// A standard system message box captioned " " + caption (" " + application title when empty).
void ZeltPlainBox(const std::string& text, const std::string& caption = "");

// Prepared messages.
bool ConfirmClose(HWND owner);
bool ConfirmClose(const OwnerPlacement& placement);
void AbortIgnored(HWND owner);
void AbortIgnored(const OwnerPlacement& placement);
void UserAbort(HWND owner);
bool AskStopProcess(HWND owner = nullptr);
bool AskStopProcess(const OwnerPlacement& placement);
void StopScanningNotice(const std::string& buttonName = "", const OwnerPlacement& placement = {});
// The save-changes pattern for editing tools.
SaveChoice AskSaveChanges(HWND owner, const std::string& documentName);

// Warning window (`TfrmZeltWarn`): true only when "Yes" was pressed.
bool ZeltWarning(HWND owner, int kind, const std::string& callerText = "");
// The show-warnings switch, on at start, toggled by the warning window.
bool ShowWarnings();
void SetShowWarnings(bool on);

// Archive notice (`TfrmArchiveMsg`): mode 0 packing, 1 unpacking; one at a time.
void ShowArchiveNotice(HWND owner, int mode);
void HideArchiveNotice();
bool ArchiveNoticeShown();

// The platform's message dialog at a position code (4 screen centre, 5 desktop centre,
// 6 main-window centre, 7 owner centre). `type` and `buttons` are MB_ICON* and MB_* flags.
int PositionedMessageDialog(const std::string& text, UINT type, UINT buttons, int position,
                            HWND owner = nullptr);
// Yes/No confirmation with "Don't show this message again."; returns IDYES/IDNO/IDCANCEL.
int MessageDialogWithCheckBox(HWND owner, bool& checked);

}  // namespace zelt::winui
