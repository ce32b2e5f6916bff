/*
 * Small window that shows the CRC32 and CRC16 of one chosen file. The browse button's picker
 * passes the file to ShowFile, which stores the path, turns the path label blue, computes both
 * checksums and reveals the two copy buttons. Each copy button copies the text currently shown in
 * its checksum label. OnLanguage writes the chosen path back after a language change, so it is not
 * replaced by the placeholder text.
 */
#include "base/Utf.h"
#include "search/Crc.h"
#include "search/win/CrcWindows.h"
#include "search/win/SearchUi.h"

namespace zelt::search {
namespace {

const TextPair kSelectFile{"Please select source file", "Пожалуйста, выберите исходный файл"};
const TextPair kCyclic{"Cyclic redundancy check", "Циклический избыточный код"};
// Builds the title "CRC [32-16]:   " + name once per language.
const TextPair kTitle{"CRC [32-16]:   Cyclic redundancy check", "CRC [32-16]:   Циклический избыточный код"};
const TextPair kCopy32Hint{" copy “CRC32” to Clipboard |", " копировать “CRC32” в Буфер обмена |"};
const TextPair kCopy16Hint{" copy “CRC16” to Clipboard |", " копировать “CRC16” в Буфер обмена |"};

}  // namespace

void ShowCrcWindow() { winui::ShowTool<TfrmCRC>(false); }

TfrmCRC::TfrmCRC() : Form(kTitle, 460, 150) {}

void TfrmCRC::OnCreate() {
  AddLabel(idFileCaption, {"File:", "Файл:"}, {10, 14, 50, 16});
  AddLabel(idPath, kSelectFile, {60, 12, 350, 20}, akTopWide, SS_PATHELLIPSIS | SS_SUNKEN);
  SetStyle(idPath, {L"Tahoma", 13, 0, winui::clr::Gray});
  AddButton(idBrowse, {"...", "..."}, {418, 10, 32, 24}, akTopRight);
  SetHint(idBrowse, {" click here to select source file |", " нажмите здесь, чтобы выбрать исходный файл |"});
  AddLabel(idCrc32, {"", ""}, {60, 50, 120, 22}, akTopLeft, SS_SUNKEN | SS_CENTER);
  AddLabel(idCrc16, {"", ""}, {60, 80, 120, 22}, akTopLeft, SS_SUNKEN | SS_CENTER);
  SetHint(idCrc32, {" CRC 32 |", " CRC 32 |"});
  SetHint(idCrc16, {" CRC 16 |", " CRC 16 |"});
  for (int id : {idCrc32, idCrc16}) SetStyle(id, {L"Courier New", 16, winui::fsBold, winui::clr::Navy});
  AddButton(idCopy32, {"32", "32"}, {186, 49, 36, 24});
  AddButton(idCopy16, {"16", "16"}, {186, 79, 36, 24});
  SetHint(idCopy32, kCopy32Hint);
  SetHint(idCopy16, kCopy16Hint);
  // The copy buttons stay hidden until a file has been shown, so an empty value cannot be copied.
  ShowWindow(Item(idCopy32), SW_HIDE);
  ShowWindow(Item(idCopy16), SW_HIDE);
  AddCloseButton(idClose);
}

void TfrmCRC::OnLanguage() {
  // Before any file is chosen, the placeholder text pair stays in the label.
  if (!path_.empty()) SetWindowTextW(Item(idPath), Utf8ToWide(path_).c_str());
}

void TfrmCRC::ShowFile(const std::string& path) {
  path_ = path;
  SetStyle(idPath, {L"Tahoma", 13, 0, winui::clr::Blue});
  OnLanguage();
  // Each checksum is computed by its own call on the path, both with the same block size.
  SetWindowTextW(Item(idCrc32), Utf8ToWide(Crc32Text(FileCrc32(path, kCrcBlockSingle))).c_str());
  SetWindowTextW(Item(idCrc16), Utf8ToWide(Crc16Text(FileCrc16(path, kCrcBlockSingle))).c_str());
  ShowWindow(Item(idCopy32), SW_SHOW);
  ShowWindow(Item(idCopy16), SW_SHOW);
}

bool TfrmCRC::OnCommand(int id, int, HWND) {
  switch (id) {
    case idBrowse: {
      FileDialogRequest request;
      request.title = Tr(kSelectFile);
      request.filter = Tr({"All files (*.*)|*.*|", "Все файлы (*.*)|*.*|"});
      const std::string path = ChooseFile(Handle(), request);
      // If the dialog is cancelled, the previous file and its values stay shown.
      if (!path.empty()) ShowFile(path);
      return true;
    }
    case idCopy32:
    case idCopy16:
      // The label's text is copied, so the clipboard gets the last value shown rather than a
      // freshly computed one.
      CopyToClipboard(Handle(), WideToUtf8(ItemText(id == idCopy32 ? idCrc32 : idCrc16)));
      return true;
    case idClose:
      // The close button ends the window with IDOK.
      Close(IDOK);
      return true;
  }
  return false;
}

}  // namespace zelt::search
