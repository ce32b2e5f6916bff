/*
 * Checks an initialization file entry by entry and writes it out as an XML document in UTF-8 or
 * UTF-16. On first activation the form asks for a source file. Open reads it, marks each invalid
 * identifier line in a read-only rich edit, and enables the Go button only when every entry
 * passes. Go asks for a target file, reads the source again, and builds the XML from its sections
 * with the options set by the three toggle buttons. The replace-spaces toggle is read only during
 * the check, while the pack and credit toggles are read only when the XML is built.
 */
#include "devaids/win/XmlBuildWindow.h"

#include <commctrl.h>
#include <richedit.h>

#include "base/File.h"
#include "base/Utf.h"
#include "ui/Messages.h"
#include "devaids/SyntaxView.h"
#include "devaids/XmlFromIni.h"
#include "shell/CopyName.h"
#include "shell/IniFile.h"
#include "shell/win/AppSettings.h"
#include "shell/win/SmallDialogs.h"
#include "text/TextEncoding.h"
#include "winui/Automation.h"
#include "winui/FilePick.h"
#include "winui/Form.h"
#include "winui/RichText.h"
#include "winui/ZeltMsg.h"

namespace zelt::devaids {
namespace {

using winui::Form;
namespace clr = winui::clr;

const TextPair kCaption{"“eXtensible Markup Language” building from “Initialization file”",
                        "Создание  “eXtensible Markup Language” из “Файла инициализации”"};
const TextPair kNotIni{"This file is not an “Initialization file”", "Этот файл не является “Файлом инициализации”"};
const TextPair kInvalidName{"Invalid identifier value syntax", "Неверный синтаксис значения идентификатора"};
const TextPair kReadOnly{"This file is read-only", "Этот файл доступен только для чтения"};
const TextPair kCannotWrite{"Cannot write this file", "Не удается записать этот файл"};
const TextPair kIniFilter{"Initialization file (*.ini)|*.ini|", "Файл инициализации (*.ini)|*.ini|"};
const TextPair kXmlFilter{"XML Document in the format UTF-8|*.xml|XML Document in the format UTF-16|*.xml|",
                          "XML документ в формате UTF-8|*.xml|XML документ в формате UTF-16|*.xml|"};
const TextPair kHelp{
    "Identifier:\r • can consist of a combination of Latin letters, \r   numbers, signs underscores and other symbols;\r"
    " • begins with a letter and must not contain spaces;\r\rNote:\r • we remind you that the underscore character is \r"
    "   considered a letter;\r • if the first character is “;” - it is a comment line.",
    "Идентификатор:\r • может состоять из комбинации латинских букв, цифр, \r   знака подчёркивания и других символов;\r"
    " • начинается с буквы и не должен содержать пробелов;\r\rПримечание:\r • напоминаем, что символ подчеркивания "
    "считается буквой;\r • если первый символ равен “;” - то это строка комментария."};

// Styles of the view's runs: plain lines, the mark of an invalid line, the no-sections notice.
enum ViewStyle : uint8_t { vsLine, vsInvalid, vsNotice };
// One entry per ViewStyle value, in the same order, so a style's enum value is its index into this
// table.
const std::vector<SyntaxStyle> kViewStyles = {
    {false, false, 0x000000, "clBlack", 0}, {false, true, 0xFF0000, "clRed", 0}, {true, true, 0xFF0000, "clRed", 14}};

constexpr int kWidth = 640, kHeight = 420, kStatusHeight = 22;

// BST_CHECKED is what a push-like auto check box reports while it is held down; the toggles below
// are read through this.
bool IsDown(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

class TfrmXmlBuild : public Form {
 public:
  TfrmXmlBuild() : Form(kCaption, kWidth, kHeight) {
    className_ = L"TfrmXmlBuild";
    resizable_ = true;
    minWidth_ = 259;
    minHeight_ = 126;
  }

 protected:
  // Control ids run upward from 100 in this order. Item(id) finds a control by these ids, and
  // OnCommand switches on them.
  enum { btnOpen = 100, btnRun, btnPack, btnZelt, btnRep, btnHelp, btnClose, idView, idStatus };

  void OnCreate() override {
    AddBitBtn(btnOpen, {"Open", "Открыть"}, {6, 6, 96, 28}, akTopLeft, winui::Glyph::None, clr::Navy, clr::Blue);
    SetHint(btnOpen, {" click here to open an \r existing “Initialization file”  |",
                      " нажмите здесь, чтобы открыть \r существующий “Файл инициализации”  |"});
    AddBitBtn(btnRun, {"Let's go", "Поехали"}, {106, 6, 96, 28}, akTopLeft, winui::Glyph::Yes, clr::Green, clr::Lime);
    SetHint(btnRun, {" click here to  create XML file \r in UTF format and save its |",
                     " нажмите здесь, чтобы  создать \r XML-файл в формате UTF  и\r сохранить его  |"});
    // Go stays disabled until Open finds a source whose names all pass the check.
    EnableWindow(Item(btnRun), FALSE);
    const winui::FontStyle symbol{L"Times New Roman", 24, winui::fsBold, clr::Navy};
    AddToggle(btnPack, "><", {214, 6, 34, 28}, symbol, true);
    AddToggle(btnZelt, "©", {250, 6, 34, 28}, symbol, false);
    AddToggle(btnRep, "®", {286, 6, 34, 28}, symbol, false);
    AddButton(btnHelp, {"Help", "Справка"}, {330, 6, 80, 28});
    SetHint(btnHelp, {" click here to display help information |",
                      " нажмите здесь, чтобы отобразить \r справочную информацию |"});
    AddTopCloseButton(btnClose, 6, 28);
    AddRichEdit(idView, {6, 40, kWidth - 12, kHeight - 46 - kStatusHeight}, akAll, true,
                WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL);
    SendMessageW(Item(idView), EM_SETTARGETDEVICE, 0, 1);  // no word wrap
    // Raises the rich edit's text limit so that large sources are not cut off at the control's
    // default limit.
    SendMessageW(Item(idView), EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    status_ = winui::MakeStatusBar(Handle(), idStatus);
    // The toggle hints describe each toggle's current state, so they are set once here and then
    // again after every toggle click.
    UpdateToggleHints();
  }

  // The form opens with the file dialog already showing, so the window appears only after the user
  // picks a source or cancels.
  void OnFirstActivate() override { Open(); }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // The status bar has to be sent WM_SIZE to refit itself. The source path is then written into
    // it again, but only once a source has been chosen.
    if (msg == WM_SIZE && status_) {
      SendMessageW(status_, WM_SIZE, 0, 0);
      if (!source_.empty()) winui::ShowPathInStatusBar(status_, 0, Utf8ToWide(source_));
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnCommand(int id, int code, HWND control) override {
    switch (id) {
      case btnOpen: Open(); return true;
      case btnRun: Go(); return true;
      case btnPack:
      case btnZelt:
      // Only the hints change here. The toggle states themselves are read later, by Open and Go.
      case btnRep: UpdateToggleHints(); return true;
      case btnHelp: winui::ZeltMessage(zmInfo, Tr(kHelp), Handle()); return true;
      case btnClose: Close(IDCANCEL); return true;
      default: return Form::OnCommand(id, code, control);
    }
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query == winui::kQueryRichText) {
      answer = winui::DescribeRichEdit(Item(idView));
      return true;
    }
    // GO enabled ("1" or "0") TAB the first line the view shows.
    if (query != winui::kQueryLines) return false;
    answer = std::wstring(IsWindowEnabled(Item(btnRun)) ? L"1" : L"0") + L"\t" +
             std::to_wstring(SendMessageW(Item(idView), EM_GETFIRSTVISIBLELINE, 0, 0));
    return true;
  }

 private:
  void AddToggle(int id, const char* face, Box box, const winui::FontStyle& font, bool down) {
    // BS_PUSHLIKE together with BS_AUTOCHECKBOX gives a button that stays down after a click and
    // comes up on the next click. The same face text is used for both interface languages.
    AddControl(WC_BUTTONW, id, {face, face}, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, box);
    SetStyle(id, font);
    SendMessageW(Item(id), BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
  }

  void UpdateToggleHints() {
    SetHint(btnPack, IsDown(Item(btnPack)) ? TextPair{" compress XML data  |", " сжимать данные XML  |"}
                                           : TextPair{" not compress XML data  |", " не сжимать данные XML  |"});
    SetHint(btnZelt, IsDown(Item(btnZelt)) ? TextPair{" add my details  |", " добавить мои данные  |"}
                                           : TextPair{" do not add my details  |", " не добавлять мои данные  |"});
    SetHint(btnRep, IsDown(Item(btnRep))
                        ? TextPair{" replace the spaces in the \r identifier with underscores |",
                                   " заменять в идентификаторе пробелы \r символами подчеркивания |"}
                        : TextPair{" not replace the spaces in the \r identifier with underscores |",
                                   " не заменять в идентификаторе пробелы \r символами подчеркивания |"});
  }

  // Reads the source as text; false (after the message) when it cannot be used.
  bool ReadSource(std::string& utf8) {
    // A size of zero stops here with a message. An unknown size, with no value, falls through to
    // the read, which reports its own errors.
    const std::optional<int64_t> size = FileSizeOf(source_);
    if (size && *size == 0) {
      winui::ZeltMessage(zmError, Tr(kNotFoundSourceData), Handle());
      return false;
    }
    text::AnyEncodingUtf8 text = text::ReadTextAnyEncodingUtf8(source_);
    if (!text.Ok()) {
      winui::ZeltMessage(zmError, text::AnyEncodingErrorText(text.kind, InterfaceLanguage()), Handle());
      return false;
    }
    // The text is moved out only after both checks pass, so the caller's string is left as it was
    // on failure.
    utf8 = std::move(text.text);
    return true;
  }

  // Cancelling the dialog keeps the current source and view as they are. Once a file is picked,
  // the Go button and the view are cleared before the read, so a failed read leaves Go disabled
  // and the view empty.
  void Open() {
    const std::string file = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, kIniFilter);
    if (file.empty()) return;
    source_ = file;
    winui::ShowPathInStatusBar(status_, 0, Utf8ToWide(source_));
    EnableWindow(Item(btnRun), FALSE);
    SetWindowTextW(Item(idView), L"");
    std::string utf8;
    if (!ReadSource(utf8)) return;
    StyledText view;
    int firstInvalid = -1;
    // A file with no sections is shown as a notice above its raw text, and Go stays disabled.
    if (IniSectionsInOrder(utf8).empty()) {
      view.Append(vsNotice, Tr(kNotIni));
      view.EndLine();
      view.EndLine();
      view.Append(vsLine, utf8);
    } else {
      // The replace-spaces toggle is read only here, so changing it has no effect on the check
      // until the next Open.
      const IniCheck check = CheckIniNames(utf8, IsDown(Item(btnRep)));
      int line = 0;
      for (const IniCheckLine& l : check.lines) {
        view.Append(vsLine, l.text);
        view.EndLine();
        ++line;
        if (!l.invalid) continue;
        if (firstInvalid < 0) firstInvalid = line - 1;
        view.Append(vsInvalid, Tr(kInvalidName));
        view.EndLine();
        ++line;
      }
      EnableWindow(Item(btnRun), check.Valid());
    }
    HWND rich = Item(idView);
    // A piece size of npos yields a single RTF piece, which is why only front() is streamed. The
    // false argument makes it replace the view's contents.
    winui::StreamRtfIn(rich, StyledTextToRtfPieces(view, TextEncoding::kUtf8, kViewStyles, "Courier New", 10,
                                                   std::string::npos).front(), false);
    SendMessageW(rich, WM_VSCROLL, SB_TOP, 0);
    if (firstInvalid > 0) SendMessageW(rich, EM_LINESCROLL, 0, firstInvalid);
  }

  void Go() {
    std::string proposed = ReplaceExtension(source_, ".xml");
    // PickSaveFile reports the chosen filter back through this index. Index 1 is the UTF-8 entry
    // of kXmlFilter, and any other index selects UTF-16.
    int filterIndex = 1;
    std::string target = winui::PickSaveFile(Handle(), winui::kAssignTargetTitle, kXmlFilter, proposed, L"xml",
                                             &filterIndex, false);
    if (target.empty()) return;
    if (FileExists(target)) {
      // An answer of 0 abandons the save, and 2 switches to a fresh "Copy" name that does not
      // exist yet. Any other answer keeps the chosen path, and the file there is written over.
      switch (ZeltFileExists(Utf8ToWide(target), false)) {
        case 0: return;
        case 2: target = UniqueCopyName(target, "Copy", [](const std::string& p) { return FileExists(p); }); break;
        default: break;
      }
    }
    const DWORD attributes = GetFileAttributesW(Utf8ToWide(target).c_str());
    // An existing read-only target is refused before any work is done. A missing target gives
    // INVALID_FILE_ATTRIBUTES and passes this check.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
      winui::ZeltMessage(zmError, Tr(kReadOnly), Handle());
      return;
    }
    std::string utf8;
    if (!ReadSource(utf8)) return;  // the file is converted as it is now
    XmlFromIniOptions options;
    options.packed = IsDown(Item(btnPack));
    options.credit = IsDown(Item(btnZelt));
    options.utf16 = filterIndex != 1;
    // The credit details are read from the application settings on every run, so edits made
    // elsewhere are picked up without reopening this form.
    options.creditInfo = {AppSettings().ReadString(ini::kXml, "CreditAuthor"),
                          AppSettings().ReadString(ini::kXml, "CreditHome"),
                          AppSettings().ReadString(ini::kXml, "CreditMail")};
    // With no separator, npos + 1 wraps to 0, so the whole path is used as the file name.
    const size_t slash = source_.find_last_of("\\/");
    const std::string xml = BuildXmlFromIni(IniSectionsInOrder(utf8), source_.substr(slash + 1), options);
    if (!WriteFileBytes(target, XmlFileBytes(xml, options.utf16)))
      winui::ZeltMessage(zmError, Tr(kCannotWrite), Handle());
  }

  HWND status_ = nullptr;
  // Path of the current source in UTF-8. It is empty until the first successful pick, and Go uses
  // it to name both the source and the proposed target.
  std::string source_;
};

}  // namespace

void ShowXmlBuild(HWND owner) {
  TfrmXmlBuild form;
  // The owner handle is not used, and the form is placed by this placement value alone.
  form.SetOwnerPlacement({-1, 0, 0, 0});  // centred on the screen
  (void)owner;
  form.ShowModal();
}

}  // namespace zelt::devaids
