/*
 * Shows an XML file in two ways: as coloured, indented text in a rich edit, or in an embedded web
 * browser. The text viewer reads the file in any encoding, tokenizes it, and renders the tokens
 * into RTF that is streamed in 64 KiB pieces. Font, size, indent and colours come from the shared
 * XML viewer settings, and a change to any of them is saved and the document rendered again. While
 * tokenizing or rendering, a Busy guard sets a flag that blocks closing the form, and it shows a
 * progress window for large inputs. The browser form falls back to a notice label when the browser
 * host cannot be created or cannot navigate.
 */
#include "devaids/win/XmlViewWindow.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <set>

#include "base/File.h"
#include "base/Utf.h"
#include "ui/Messages.h"
#include "devaids/SyntaxView.h"
#include "devaids/XmlView.h"
#include "devaids/win/SyntaxProgressWindow.h"
#include "shell/win/AppSettings.h"
#include "shell/win/OptionsWindow.h"
#include "text/TextEncoding.h"
#include "winui/Automation.h"
#include "winui/FilePick.h"
#include "winui/Form.h"
#include "winui/ProgressWindow.h"
#include "winui/RichText.h"
#include "winui/WebBrowser.h"
#include "winui/ZeltMsg.h"

namespace zelt::devaids {
namespace {

using winui::Form;
namespace clr = winui::clr;

const TextPair kCaption{"Viewing  «eXtensible Markup Language»  file", "Просмотр  «eXtensible Markup Language»  файла"};
const TextPair kCannotShow{"Can not display XML page", "Не удаётся отобразить страницу XML"};
const TextPair kCanceled{"The operation was canceled by the user", "Операция была отменена пользователем"};
const TextPair kReload{"The update will take place after the reboot.\r\rReload?",
                       "Обновление произойдет после перезагрузки.\r\rПерезагрузить?"};
const TextPair kFilter{"XML Document (*.xml)|*.xml|Any text file (*.*)|*.*|",
                       "XML документ (*.xml)|*.xml|Любой текстовый файл (*.*)|*.*|"};
const TextPair kFormation{"Formation", "Формирование"};
const TextPair kTokenizing{"Tokenizing", "Разбор"};
// Four entries, whose positions match settings.indent, which is clamped to 0..3 in OnCommand.
const wchar_t* const kIndents[4] = {L"   2", L"   3", L"   5", L" TAB"};
// The progress window appears when tokenizing more than this many bytes, or when rendering more
// than this figure divided by 16 (4096) tokens.
constexpr size_t kProgressAbove = 65536;
constexpr size_t kPieceBytes = 64 * 1024;
constexpr int kWidth = 760, kHeight = 520, kStatusHeight = 22;

int CALLBACK AddFontName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
  // Names beginning with '@' are the vertical-writing variants that GDI lists alongside each font,
  // so they are left out. Returning 1 keeps the enumeration going.
  if (font->lfFaceName[0] != L'@') reinterpret_cast<std::set<std::wstring>*>(names)->insert(font->lfFaceName);
  return 1;
}

class TfrmXmlView : public Form {
 public:
  TfrmXmlView() : Form(kCaption, kWidth, kHeight) {
    className_ = L"TfrmXmlView";
    resizable_ = true;
    minWidth_ = 420;
    minHeight_ = 200;
  }

 protected:
  enum { btnOpen = 100, cbFont, cbSize, cbIndent, btnStyles, btnClose, idView, idStatus };

  void OnCreate() override {
    AddBitBtn(btnOpen, {"Open", "Открыть"}, {6, 6, 90, 26}, akTopLeft, winui::Glyph::None, clr::Navy, clr::Blue);
    SetHint(btnOpen, {" open an existing “XML ” file |", " открыть существующий “XML ” файл |"});
    AddComboBox(cbFont, {104, 8, 200, 300}, akTopLeft, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    SetHint(cbFont, {" select font name |", " выберите имя шрифта |"});
    AddComboBox(cbSize, {310, 8, 60, 300}, akTopLeft, CBS_DROPDOWNLIST | WS_VSCROLL);
    SetHint(cbSize, {" select font size |", " выберите размер шрифта |"});
    AddComboBox(cbIndent, {376, 8, 64, 200}, akTopLeft, CBS_DROPDOWNLIST);
    SetHint(cbIndent, {" text offset from the beginning of the line |", " смещение текста от начала строки |"});
    AddButton(btnStyles, {"Styles", "Стили"}, {446, 6, 80, 26});
    SetHint(btnStyles, {" setting viewing styles and colors |", " настройка стилей и цветов для просмотра |"});
    AddTopCloseButton(btnClose, 6, 26);
    AddRichEdit(idView, {6, 38, kWidth - 12, kHeight - 44 - kStatusHeight}, akAll, true,
                WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL);
    HWND view = Item(idView);
    SendMessageW(view, EM_SETTARGETDEVICE, 0, 1);
    SendMessageW(view, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    status_ = winui::MakeStatusBar(Handle(), idStatus);
    FillBoxes();
  }

  void OnFirstActivate() override { Open(); }

  bool CanClose() override {
    // Closing is refused while a tokenize or render is running. The user is told, and the form
    // stays open.
    if (busy_) winui::AbortIgnored(Handle());
    return !busy_;
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_SIZE && status_) {
      SendMessageW(status_, WM_SIZE, 0, 0);
      if (!folder_.empty()) winui::ShowPathInStatusBar(status_, 0, folder_);
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnCommand(int id, int code, HWND control) override {
    // A reference to the shared settings, so every change below is made in place and then
    // announced with XmlViewerSettingsChanged.
    XmlViewerSettings& settings = CurrentXmlViewerSettings();
    switch (id) {
      case btnOpen: Open(); return true;
      case btnClose: Close(IDCANCEL); return true;
      case btnStyles: {
        static const auto defaults = XmlViewerSettings::DefaultStyles();  // one array for begin and end
        static const StyleDialogLayout layout{
            L"TfrmXmlFont", kXmlStyleClassNames, {defaults.begin(), defaults.end()},
            {"Font color", "Цвет шрифта"},
            {" close the dialog box and save \r any changes you have made |",
             " закрыть диалоговое окно и \r сохранить все изменения, \r сделанные Вами |"},
            {" close the dialog box without saving \r any changes you have made |",
             " закрыть диалоговое окно без \r сохранения внесенных изменений |"},
            true};
        // The dialog works on a copy of the styles. The settings change only when the dialog
        // returns true, and then the new styles are copied back and the view rendered again.
        std::vector<TextStyle> styles(settings.styles.begin(), settings.styles.end());
        if (ShowStyleDialog(Handle(), layout, styles)) {
          std::copy(styles.begin(), styles.end(), settings.styles.begin());
          XmlViewerSettingsChanged();
          Render();
        }
        return true;
      }
      default: break;
    }
    // Every other notification reaches the base form. From here on only a combo selection change
    // is handled.
    if (code != CBN_SELCHANGE) return Form::OnCommand(id, code, control);
    const int selected = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    if (id == cbFont) {
      wchar_t name[LF_FACESIZE] = L"";
      // The entries are the enumerated face names plus the saved font, and CB_GETLBTEXT copies the
      // selected one into this fixed buffer of LF_FACESIZE characters.
      SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(name));
      settings.font = WideToUtf8(name);
    } else if (id == cbSize) {
      // Clamped to the 16 sizes that FillBoxes lists, so a CB_ERR selection of -1 maps to the
      // first size.
      settings.fontSize = kXmlFontSizes[std::clamp(selected, 0, 15)];
    } else if (id == cbIndent) {
      settings.indent = static_cast<uint8_t>(std::clamp(selected, 0, 3));
      XmlViewerSettingsChanged();
      // An indent change is saved first. It then triggers a full Load (read and tokenize again)
      // only when a document is shown and the user agrees. If the user declines, the saved indent
      // still applies at the next render.
      if (!tokens_.empty() && winui::ZeltMessage(zmQuestion, Tr(kReload), Handle())) Load();
      return true;
    }
    XmlViewerSettingsChanged();
    // Font and size changes only re-render the tokens already held, without reading the file
    // again.
    if (!tokens_.empty()) Render();
    return true;
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query == winui::kQueryRichText) {
      answer = winui::DescribeRichEdit(Item(idView), 20000);
      return true;
    }
    // The reads of the file, the renderings and the tokens, for tests.
    if (query != winui::kQueryLines) return false;
    // For example "1\t2\t350" means one read, two renders and 350 tokens held.
    answer = std::to_wstring(reads_) + L"\t" + std::to_wstring(renders_) + L"\t" + std::to_wstring(tokens_.size());
    return true;
  }

 private:
  void FillBoxes() {
    const XmlViewerSettings& settings = CurrentXmlViewerSettings();
    std::set<std::wstring> names;
    LOGFONTW any{};
    any.lfCharSet = DEFAULT_CHARSET;
    HDC dc = GetDC(Handle());
    // LOGFONTW with DEFAULT_CHARSET and an empty face name enumerates every face on every
    // character set. The std::set removes the duplicates this produces and keeps the names sorted.
    EnumFontFamiliesExW(dc, &any, &AddFontName, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(Handle(), dc);
    // The saved font is added even when it is not installed, so CB_SELECTSTRING below can always
    // find it.
    names.insert(Utf8ToWide(settings.font));
    for (const std::wstring& name : names) SendMessageW(Item(cbFont), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(Item(cbFont), CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Utf8ToWide(settings.font).c_str()));
    for (int i = 0; i < 16; ++i) {
      wchar_t size[8];
      swprintf(size, 8, L"%3d", kXmlFontSizes[i]);
      SendMessageW(Item(cbSize), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
      // A saved size that is not among the 16 leaves the size box with no selection.
      if (kXmlFontSizes[i] == settings.fontSize) SendMessageW(Item(cbSize), CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    for (const wchar_t* indent : kIndents) SendMessageW(Item(cbIndent), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(indent));
    // settings.indent is used directly as the list position, which relies on it being 0..3.
    SendMessageW(Item(cbIndent), CB_SETCURSEL, settings.indent, 0);
  }

  void Open() {
    const std::string file = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, kFilter);
    if (file.empty()) return;
    const std::optional<int64_t> size = FileSizeOf(file);
    // An empty file is refused before file_, the caption or the folder change, so the previous
    // document stays on screen.
    if (size && *size == 0) {
      winui::ZeltMessage(zmError, Tr(kNotFoundSourceData), Handle());
      return;
    }
    file_ = file;
    const size_t slash = file.find_last_of("\\/");
    captionText_ = "XML: " + file.substr(slash + 1);
    SetTitle({captionText_.c_str(), captionText_.c_str()});
    // Only the folder is put in the status bar, because the file name is already in the caption.
    // With no separator the folder is empty.
    folder_ = Utf8ToWide(file.substr(0, slash + 1));
    winui::ShowPathInStatusBar(status_, 0, folder_);
    Load();
  }

  // Reads the file and tokenizes it; the plain text is shown when it is not XML as the viewer reads it.
  void Load() {
    // The tokens are cleared first, so Render and the settings handlers do nothing unless this
    // load succeeds.
    tokens_.clear();
    SetWindowTextW(Item(idView), L"");
    const text::AnyEncodingUtf8 text = text::ReadTextAnyEncodingUtf8(file_);
    ++reads_;
    if (!text.Ok()) {
      winui::ZeltMessage(zmError, text::AnyEncodingErrorText(text.kind, InterfaceLanguage()), Handle());
      return;
    }
    const std::string& utf8 = text.text;
    XmlTokens result;
    {
      // The braces end the Busy guard before the result is handled, so the progress window is
      // closed and busy_ cleared before any message box appears.
      Busy busy(*this, utf8.size() > kProgressAbove, kTokenizing);
      result = TokenizeXml(utf8, busy.Sink());
    }
    // After a cancel, tokens_ stays empty and only the cancel note is shown.
    if (result.canceled) {
      ShowCancelNote();
      return;
    }
    if (!result.ok) {
      winui::ZeltMessage(zmError, Tr(kCannotShow), Handle());
      // Code page 1200 is UTF-16, which matches the wide string sent with it.
      SETTEXTEX set{ST_DEFAULT, 1200};
      const std::wstring plain = Utf8ToWide(utf8);
      SendMessageW(Item(idView), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(plain.c_str()));
      SendMessageW(Item(idView), WM_VSCROLL, SB_TOP, 0);
      return;
    }
    tokens_ = std::move(result.tokens);
    Render();
  }

  void Render() {
    if (tokens_.empty()) return;
    ++renders_;
    const XmlViewerSettings& settings = CurrentXmlViewerSettings();
    HWND view = Item(idView);
    StyledText styled;
    bool complete;
    {
      // Tokens are compared with a sixteenth of the byte limit, because rendering is weighed per
      // token rather than per byte.
      Busy busy(*this, tokens_.size() > kProgressAbove / 16, kFormation);
      complete = RenderXml(tokens_, settings.indent, styled, busy.Sink());
    }
    const std::vector<std::string> pieces = StyledTextToRtfPieces(
        styled, TextEncoding::kUtf8, XmlStyleTable(settings.styles), settings.font, settings.fontSize, kPieceBytes);
    // Drawing is switched off while the pieces are streamed in. The first piece replaces the
    // contents (i == 0), and each later piece is appended.
    SendMessageW(view, WM_SETREDRAW, FALSE, 0);
    for (size_t i = 0; i < pieces.size(); ++i) winui::StreamRtfIn(view, pieces[i], i > 0);
    // When the render was cancelled, the partial text stays and the note is appended after it.
    if (!complete) ShowCancelNote();
    SendMessageW(view, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(view, nullptr, TRUE);
    SendMessageW(view, EM_SETSEL, 0, 0);
    SendMessageW(view, WM_VSCROLL, SB_TOP, 0);
    SetFocus(view);
  }

  void ShowCancelNote() {
    StyledText note;
    note.EndLine();
    // Indexes 1 and 2 refer to the local three-entry table below, not to the XML style table.
    note.Append(1, Tr(kCanceled));
    note.Append(2, "\r\n");
    const std::vector<SyntaxStyle> styles = {
        {false, false, 0, "", 0}, {true, true, 0xFF0000, "", 24}, {false, false, 0, "", 8}};
    // The true argument appends the note after the text already in the view.
    winui::StreamRtfIn(Item(idView), StyledTextToRtfPieces(note, TextEncoding::kUtf8, styles, "Times New Roman", 8,
                                                           std::string::npos).front(), true);
  }

  // The busy flag and, for large inputs, the common progress window.
  class Busy {
   public:
    // busy_ is set for the guard's whole lifetime. The progress window and its sink exist only
    // when withProgress is true, otherwise Sink returns null.
    Busy(TfrmXmlView& owner, bool withProgress, const TextPair& caption) : owner_(owner) {
      owner_.busy_ = true;
      if (withProgress) {
        window_.Show(owner.Handle(), caption, 0);
        sink_ = std::make_unique<WindowProgress>(window_);
      }
    }
    ~Busy() {
      // The window is closed in either case, whether or not it was shown.
      window_.Close();
      owner_.busy_ = false;
    }
    SyntaxProgress* Sink() { return sink_.get(); }

   private:
    TfrmXmlView& owner_;
    winui::ProgressWindow window_;
    std::unique_ptr<WindowProgress> sink_;
  };

  HWND status_ = nullptr;
  std::string file_, captionText_;
  std::wstring folder_;
  std::vector<XmlToken> tokens_;
  bool busy_ = false;
  // Counters reported only through OnAutomation.
  int reads_ = 0, renders_ = 0;
};

class TfrmXmlWeb : public Form {
 public:
  explicit TfrmXmlWeb(std::wstring file) : Form(kCaption, kWidth, kHeight), initialFile_(std::move(file)) {
    className_ = L"TfrmXmlWeb";
    resizable_ = true;
    minWidth_ = 300;
    minHeight_ = 200;
  }

 protected:
  enum { btnOpen = 100, btnClose, idNotice, idStatus };

  void OnCreate() override {
    AddBitBtn(btnOpen, {"Open", "Открыть"}, {6, 6, 90, 26}, akTopLeft, winui::Glyph::None, clr::Navy, clr::Blue);
    SetHint(btnOpen, {" click here to open an existing file |", " нажмите здесь, чтобы открыть существующий файл |"});
    AddTopCloseButton(btnClose, 6, 26);
    AddLabel(idNotice, winui::kWebBrowserNotAvailable, {6, 60, kWidth - 12, 60}, akTopWide, SS_CENTER);
    SetStyle(idNotice, {L"Times New Roman", 32, winui::fsBold | winui::fsItalic, clr::Silver});
    ShowWindow(Item(idNotice), SW_HIDE);
    status_ = winui::MakeStatusBar(Handle(), idStatus);
    browser_ = winui::MakeWebBrowserHost();
    if (!browser_->Create(Handle(), BrowserArea())) NotAvailable();
  }

  void OnFirstActivate() override {
    // A file passed by the caller is shown directly, and without one the form asks for a file.
    if (!initialFile_.empty()) Show(initialFile_);
    else Open();
  }

  // The browser host is destroyed when the form closes.
  void OnClosed() override { browser_.reset(); }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // A right button press is swallowed: no activation, no context menu.
    if (msg == WM_MOUSEACTIVATE && HIWORD(lParam) == WM_RBUTTONDOWN) return MA_NOACTIVATEANDEAT;
    if (msg == WM_CONTEXTMENU) return 0;
    if (msg == WM_SIZE && status_) {
      SendMessageW(status_, WM_SIZE, 0, 0);
      // The browser is moved with the form only while it is available. Once it has failed, the
      // notice label is shown in its place.
      if (browser_ && available_) browser_->Move(BrowserArea());
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnCommand(int id, int code, HWND control) override {
    if (id == btnOpen) {
      Open();
      return true;
    }
    if (id == btnClose) {
      Close(IDCANCEL);
      return true;
    }
    return Form::OnCommand(id, code, control);
  }

 private:
  // The browser fills the client area between a toolbar strip 38 pixels high (scaled) and the
  // status bar.
  RECT BrowserArea() const { return winui::AreaAboveStatusBar(Handle(), status_, Scale(38)); }

  void NotAvailable() {
    // available_ is never set back to true in this form, so after a failure every later Show stops
    // after updating the status bar.
    available_ = false;
    ShowWindow(Item(idNotice), SW_SHOW);
    if (browser_ && browser_->Window()) ShowWindow(browser_->Window(), SW_HIDE);
  }

  void Open() {
    const std::string file = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle,
                                                 {"XML Document (*.xml)|*.xml|", "XML документ (*.xml)|*.xml|"});
    if (!file.empty()) Show(Utf8ToWide(file));
  }

  void Show(const std::wstring& file) {
    // The path is written to the status bar before any check, so it shows even for a file that is
    // then refused.
    winui::ShowPathInStatusBar(status_, 0, file);
    const std::optional<int64_t> size = FileSizeOf(WideToUtf8(file));
    if (size && *size == 0) {
      winui::ZeltMessage(zmError, Tr(kNotFoundSourceData), Handle());
      return;
    }
    if (!available_) return;
    // A failed navigation switches the form to the notice permanently.
    if (!browser_->Navigate(file, 10000)) {
      NotAvailable();
      return;
    }
    browser_->Focus();
  }

  std::wstring initialFile_;
  HWND status_ = nullptr;
  std::unique_ptr<winui::WebBrowserHost> browser_;
  bool available_ = true;
};

}  // namespace

// The owner handle is ignored, and the form is centred by its placement value.
void ShowXmlWeb(HWND owner, const std::wstring& file) {
  TfrmXmlWeb form(file);
  form.SetOwnerPlacement({-1, 0, 0, 0});
  (void)owner;
  form.ShowModal();
}

void ShowXmlView(HWND owner) {
  TfrmXmlView form;
  // As with ShowXmlWeb, the owner is not used.
  form.SetOwnerPlacement({-1, 0, 0, 0});  // centred on the screen
  (void)owner;
  form.ShowModal();
}

}  // namespace zelt::devaids
