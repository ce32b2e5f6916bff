// The main window TfrmZ_U_T: the menu bar is the program's whole command surface; the display
// area shows the reports that commands print (rich text, report list, line list).
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/Language.h"
#include "shell/Startup.h"
#include "winui/Form.h"

namespace zelt {

class TfrmZ_U_T : public winui::Form {
 public:
  TfrmZ_U_T();
  ~TfrmZ_U_T() override;
  static constexpr const wchar_t* kClassName = L"TfrmZ_U_T";
  // The running main window (frmZ_U_T), for the reports that print into its display area;
  // nullptr before it exists and after it is gone.
  static TfrmZ_U_T* Instance();
  bool Open(int showCommand);
  // Called once when the window is first activated (the start-up hides the splash there).
  std::function<void()> onFirstShown;
  // Called after a language switch so that it is written to the settings file.
  bool bandedRows = true;

  // --- display-area writers ---
  enum View { vwGradient = 1, vwRichText = 2, vwReportList = 3, vwLineList = 4 };
  void ShowView(int view);
  int CurrentView() const { return view_; }
  void ClearRichText();
  void NewLine();
  void WriteGroupLine(const std::string& text);
  void WriteCaptionText(const std::string& caption, const std::string& text);
  void WriteTextLine(const std::string& text);
  void WriteCaptionFlag(const std::string& caption, bool flag);
  void WriteReportHeading(const std::string& heading);
  void AddGroupRow(const std::string& text, int image);
  void AddCaptionValueRow(const std::string& caption, const std::string& value);
  void AddCaptionNumberRow(const std::string& caption, int64_t number);
  void AddEmptyRow();
  // Sets the report-list column widths from the widest texts added so far.
  void FitReportColumns();
  // The report list draws the system's small icons (a shared list it never destroys).
  void UseSystemSmallIcons();
  void AddLine(const std::string& line);

  // What the display area shows (the content kind; 0 when nothing in particular): it decides
  // how the line list draws its lines and which heading a language switch re-translates.
  uint8_t ContentKind() const { return contentKind_; }
  void SetContentKind(uint8_t kind) { contentKind_ = kind; }
  // Shows `lines` in the line list (view 4) under `heading`, which is asked again on every
  // language switch. Kind 3 (hot keys): lines " " + key text + TAB + code, drawn in two
  // columns; kinds 6 and 7 (and any other): the plain line.
  void ShowLines(uint8_t contentKind, std::function<std::string()> heading, const std::vector<std::string>& lines);

  // Loads an RTF document into the rich-text view and makes it current.
  void ShowRichTextDocument(const std::string& rtf, uint8_t contentKind, bool wordWrap);
  // A two-column report in the report list (the third column hidden): the heading and the
  // column captions follow later language switches.
  struct ReportTexts {
    TextPair heading, firstColumn, secondColumn;
  };
  void ShowCaptionValueReport(uint8_t contentKind, const ReportTexts& texts,
                              const std::vector<std::pair<std::string, std::string>>& rows);

  // A report of headers (with a small system icon, or none: -1), caption-value rows, number rows
  // (value already formatted) and empty rows, in the report list (third column hidden).
  struct ReportListRow {
    int kind;  // 0 header, 1 text, 2 number, 3 empty
    std::string caption, value;
    int image;
  };
  void ShowReportList(uint8_t contentKind, const ReportTexts& texts, const std::vector<ReportListRow>& rows);
  // A report of up to three columns in the report list (columns beyond `columns` hidden; no
  // header row without `headers`); `heading` is asked again on every language switch. Rows may
  // carry an index in the system's small icons (`images`; -1 none).
  void ShowTableReport(uint8_t contentKind, std::function<std::string()> heading, const std::vector<TextPair>& columns,
                       const std::vector<std::vector<std::string>>& rows, bool headers = true,
                       const std::vector<int>& images = {});
  // Clears the rich-text view for a report that writes into it and makes the view current.
  void BeginRichPage(uint8_t contentKind);
  HWND RichEditControl() const;

  // The gradient view: a vertical gradient, white to black until changed; repainted at once.
  void SetGradientColors(COLORREF top, COLORREF bottom);
  COLORREF GradientTop() const { return gradientTop_; }
  COLORREF GradientBottom() const { return gradientBottom_; }

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  bool OnKey(WPARAM key) override;
  bool CanClose() override;
  void OnClosed() override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void InstallMenu();
  void AppendRich(const std::string& text, const winui::FontStyle& style);
  int AddRow(const std::string& caption, const std::string& value, LPARAM data, int image);
  void Measure(int column, const std::string& text, const winui::FontStyle& style);
  void ShowStatusPage(bool hint);
  void RefreshActive();
  void RefreshKeyboardLabel();
  LRESULT Automation(WPARAM query, HWND reply);
  void PrintStartReport();
  Box CaptionButton() const;  // in window coordinates
  void DrawCaptionButton();
  bool OnCaptionButton(LPARAM screenPoint);
  void CopyToClipboard(const std::wstring& text);
  void CopyLineField();
  void ShowRichTextMenu(int x, int y);
  void DrawLine(const DRAWITEMSTRUCT& item);
  void PaintGradient(HDC dc, const RECT& rect);
  void ShowLinesFromAutomation(const COPYDATASTRUCT& data);
  std::wstring DescribeLineList();
  std::wstring DescribeReportList();

  int view_ = vwRichText;
  uint8_t contentKind_ = 0;
  std::function<std::string()> lineHeading_;
  std::function<std::string()> listHeading_;  // a table report's heading; else reportHeading_
  TextPair reportHeading_{"", ""};
  COLORREF gradientTop_ = RGB(255, 255, 255), gradientBottom_ = RGB(0, 0, 0);
  std::array<int, 3> widest_{};
  bool active_ = false;
  int lastLayout_ = -1;
  bool flashing_ = false;
  int borderIcons_ = 0;
  bool captionButtonPressed_ = false;
  bool lastConfirmed_ = false, lastChoseNo_ = false;
};

}  // namespace zelt
