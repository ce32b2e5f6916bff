// The number tools: TfrmTZ (identity number), TfrmNumber (line numbering) and TfrmCalcStrSize
// (string width).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "winui/Form.h"

namespace zelt::text {

class TfrmTZ : public winui::Form {
 public:
  TfrmTZ();
  // Control identifiers count up from 100 in declaration order, so inserting a name shifts every
  // identifier after it.
  enum { idHebrew = 100, idEdit, idOk, idErrorLabel, idCode, idGo, idClose };
  void Check();

 protected:
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;
};

class TfrmNumber : public winui::Form {
 public:
  TfrmNumber();
  // idOpen is 100 and the identifiers follow in order, so idClose, the eighth name, is 107.
  enum { idOpen = 100, idDigitsLabel, idDigits, idComment, idAction, idList, idStatus, idClose };
  void OpenFile(const std::string& path);
  void Action();   // "Let's go", then "Save"
  const std::string& Saved() const { return saved_; }

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  bool OnCommand(int id, int code, HWND control) override;
  // Closing empties only lines_. source_, saved_, result_, hint_ and numbered_ keep their values,
  // so Saved() still answers after the window has closed.
  void OnClosed() override { lines_.clear(); }

 private:
  std::string source_, saved_, hint_;
  std::vector<std::string> lines_, result_;
  bool numbered_ = false;
};

class TfrmCalcStrSize : public winui::Form {
 public:
  TfrmCalcStrSize();
  ~TfrmCalcStrSize() override;
  // idGroup is 100, so idClose, the tenth name, is 109.
  enum { idGroup = 100, idFontName, idFontSize, idFontStyle, idCharset, idFont, idSample, idEdit, idResult, idClose };
  void SetFont(const LOGFONTW& font);
  // Returns the stored width_, which is 0 until something sets it.
  int Width() const { return width_; }

 protected:
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void Update();
  LOGFONTW font_{};
  HFONT sampleFont_ = nullptr, editFont_ = nullptr;
  int width_ = 0;
};

void ShowTzWindow();
void ShowNumberingWindow();
void ShowStringSizeWindow();

}  // namespace zelt::text
