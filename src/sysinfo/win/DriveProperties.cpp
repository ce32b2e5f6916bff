/*
 * Shows a modal property sheet for one drive, folder or file. ShowDriveProperties builds a
 * TfrmDisplayDriveInfo for one page and places it against the caller when one is given. The page,
 * clamped to 0..2, indexes kTitles, and compared with ppDevice and ppFolder it picks the caption
 * list, whose length sets the client height. OnCreate adds the header and one row per caption, and
 * Fill turns the chosen record into one value per row. Fill runs again on each language change so
 * drive type and status texts follow the language.
 */
#include "sysinfo/win/DriveProperties.h"

#include <algorithm>
#include <vector>

#include "sysinfo/win/DriveRecords.h"

namespace zelt::sysinfo {
namespace {

// Indexed by the clamped page: device, directory, file.
const TextPair kTitles[3] = {{"Information about the device", "Информация об устройстве"},
                             {"Information about the directory", "Информация о каталоге"},
                             {"Information about the file", "Информация о файле"}};

// The captions as designed: English in both languages.
std::vector<TextPair> Captions(const std::vector<const char*>& texts) {
  std::vector<TextPair> out;
  // The same text serves as both entries of each pair.
  for (const char* t : texts) out.push_back({t, t});
  return out;
}
// Fill builds its values in the same order as these captions; the device page has 11 of each, the
// folder page 5 and the file page 11.
const std::vector<TextPair> kDevice = Captions({"Type:", "File system:", "Serial number: ", "Capacity:", "Used space:",
                                                "Free space:", "Drive type:", "Drive status:", "Max. length",
                                                "Cluster size:", "System flags:"});
const std::vector<TextPair> kFolder = Captions({"Type:", "Locafion:", "Alternate name:", "Created:", "Attributes:"});
const std::vector<TextPair> kFile = Captions({"Type of file:", "Alternate name:", "Open with:", "Location:", "Size:",
                                              "Size on disk:", "Created:", "Modified:", "Accessed:", "      DOS:",
                                              "Attributes:"});
// Any page that is neither ppDevice nor ppFolder gets the file captions.
const std::vector<TextPair>& PageCaptions(int page) { return page == ppDevice ? kDevice : page == ppFolder ? kFolder : kFile; }

std::string Count(uint64_t value) { return formats::CountText(value, LocaleNumberStyle()); }

std::string Attributes(uint32_t attributes) {
  // The hex form without a prefix, three spaces, then the attribute letters in Properties order.
  return HexAttributes(attributes, "") + "   " + AttributeLetters(attributes, LetterOrder::Properties);
}

}  // namespace

// A null caller leaves the default placement. The form lives on the stack for the modal loop, so
// this returns only after it closes.
void ShowDriveProperties(HWND caller, int page, const tDeviceInformation& device, const tDirInformation& folder,
                         const tFileInformation& file) {
  TfrmDisplayDriveInfo form(page, device, folder, file);
  if (caller) form.SetOwnerPlacement(winui::PlacementOf(caller));
  form.ShowModal();
}

TfrmDisplayDriveInfo::TfrmDisplayDriveInfo(int page, const tDeviceInformation& device, const tDirInformation& folder,
                                           const tFileInformation& file)
    : PropertyForm(kTitles[std::clamp(page, 0, 2)], 420, ClientHeightFor(static_cast<int>(PageCaptions(std::clamp(page, 0, 2)).size()), 0)),
      page_(std::clamp(page, 0, 2)), device_(device), folder_(folder), file_(file) {
  className_ = L"TfrmDisplayDriveInfo";
}

void TfrmDisplayDriveInfo::OnCreate() {
  AddHeaderAndRows(PageCaptions(page_));
  AddCloseButton(idClose);
  Fill();
}

void TfrmDisplayDriveInfo::OnLanguage() {
  // RowCount is 0 before OnCreate has added the rows, so a language change before then does
  // nothing.
  if (RowCount() > 0) Fill();
}

void TfrmDisplayDriveInfo::Fill() {
  const tZeltParam_Language lang = InterfaceLanguage();
  std::vector<std::string> values;
  if (page_ == ppDevice) {
    const tDeviceInformation& d = device_;
    // Used space is kept at 0 when free exceeds size, so the unsigned subtraction cannot wrap.
    // Example: size 100 and free 30 give used 70 and PercentOf(70, 100); an empty percent leaves
    // out the parenthesised part.
    const uint64_t used = d.size >= d.free ? d.size - d.free : 0;
    const std::string percent = PercentOf(used, d.size);
    values = {d.typeName, d.fileSystem, d.serial, Count(d.size) + " bytes",
              Count(used) + " bytes" + (percent.empty() ? "" : "   (" + percent + "%)"), Count(d.free) + " bytes",
              DriveTypeText(d.driveType, lang), DriveStatusText(d.status, lang), Count(d.maxComponentLength) + " bytes",
              d.clusterSize ? Count(d.clusterSize) + " bytes" : "", HexAttributes(d.fileSystemFlags, "$")};
    SetHeader(d.iconIndex, std::string(1, d.letter) + ": " + d.volumeName);
  } else if (page_ == ppFolder) {
    const tDirInformation& f = folder_;
    values = {f.typeName, f.location, f.alternateName, DateTimeTextOf(f.created), Attributes(f.attributes)};
    SetHeader(f.iconIndex, f.displayName);
  } else {
    const tFileInformation& f = file_;
    const formats::NumberStyle style = LocaleNumberStyle();
    // Size on disk is shown when it is nonzero or when the file is empty. A non-empty file with
    // sizeOnDisk 0 gets a blank row, while a 0-byte file shows "0 bytes".
    values = {f.typeName, f.alternateName, f.openWith, f.folder, Count(f.size) + " bytes",
              f.size == 0 || f.sizeOnDisk ? Count(f.sizeOnDisk) + " bytes" : "", DateTimeTextOf(f.created),
              DateTimeTextOf(f.written), DateTimeTextOf(f.accessed),
              DosDateText(f.dosDate, style.dateSeparator, style.timeSeparator), Attributes(f.attributes)};
    SetHeader(f.iconIndex, f.displayName);
  }
  // Writes only as many values as there are both rows and values.
  for (int i = 0; i < RowCount() && i < static_cast<int>(values.size()); ++i) SetValue(i, values[static_cast<size_t>(i)]);
}

bool TfrmDisplayDriveInfo::OnCommand(int id, int, HWND) {
  if (id != idClose) return false;
  // Only the Close button is handled here, closing the dialog with IDOK; other ids go back to the
  // caller as unhandled.
  Close(IDOK);
  return true;
}

}  // namespace zelt::sysinfo
