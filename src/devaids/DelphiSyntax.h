// Syntax colouring of Delphi source: file kinds, the style table, the reserved words and the
// scanner that turns a unit or project text into styled runs. The window turns the runs into
// rich text; `zelt highlight` prints them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Language.h"

namespace zelt::devaids {

// Decided from the extension alone, case-insensitively.
enum class SyntaxFileKind : int { kNone = 0, kProject = 1, kUnit = 2, kForm = 3 };
SyntaxFileKind SyntaxFileKindOf(const std::string& path);

// Entries 0..13 are the colouring table; two more describe texts the viewer adds itself.
enum SyntaxStyleId : uint8_t {
  kStylePlain = 0,         // plain text, identifiers, separators; form property names
  kStyleReserved = 1,      // reserved words; "object" and "end" in form files
  kStyleClosedObject = 2,  // name of the object closed by an "end" line
  kStyleUnitName = 3,      // name after program/unit; object names in form files
  kStyleClassName = 4,     // class before a method dot; event properties in form files
  kStyleMenuValue = 5,     // form values that mention a menu
  kStyleFormValue = 6,     // other form values, sets
  kStyleFormNumber = 7,    // form numbers
  kStyleNumber = 8,        // numbers in source
  kStyleBinary = 9,        // form binary data
  kStyleString = 10,       // string and character literals
  kStyleAsm = 11,          // body of an asm block
  kStyleBoolean = 12,      // form True/False
  kStyleComment = 13,      // comments
  kStylePageCaption = 14,  // page caption in a form object line: regular, colour of entry 3
  kStyleCancelNote = 15,   // the note after a cancelled run: bold italic red, 22 points
};
inline constexpr int kSyntaxTableSize = 14;
inline constexpr int kSyntaxStyleCount = 16;

struct SyntaxStyle {
  bool bold;
  bool italic;
  uint32_t rgb;           // 0xRRGGBB
  const char* colorName;  // Delphi colour name, for reports
  int pointSize;          // 0: the control's own size
};
const SyntaxStyle& StyleOf(uint8_t id);
const char* StyleName(uint8_t id);  // short English name, for the console tool

// Coloured text: the bytes and runs covering them in order, adjacent runs of one style merged.
struct StyledRun {
  uint32_t start;
  uint32_t length;
  uint8_t style;
};

class StyledText {
 public:
  void Append(uint8_t style, std::string_view piece);
  void EndLine() { Append(kStylePlain, "\r\n"); }
  void Clear();
  void Reserve(size_t bytes, size_t runs) {
    text_.reserve(bytes);
    runs_.reserve(runs);
  }
  const std::string& Text() const { return text_; }
  const std::vector<StyledRun>& Runs() const { return runs_; }
  std::string_view RunText(const StyledRun& run) const {
    return std::string_view(text_).substr(run.start, run.length);
  }
  // Style of the byte at `offset` (plain outside the text).
  uint8_t StyleAt(size_t offset) const;
  size_t LineCount() const;

 private:
  std::string text_;
  std::vector<StyledRun> runs_;
};

// Progress of one run. The engine reports every step; the viewer's progress window shows it.
class SyntaxProgress {
 public:
  virtual ~SyntaxProgress() = default;
  virtual void Start(uint64_t total) = 0;
  // Moves on by `count`; returns false when the user asked to stop.
  virtual bool Advance(uint64_t count) = 0;
};

enum tDelphiWordReserve_Typ : uint8_t { _dwrtNone, _dwrtReserve, _dwrtAsm, _dwrtUnit, _dwrtProc };
tDelphiWordReserve_Typ IsDelphiWordReserved(std::string_view word);
// The reserved words in ascending order (102 words).
const std::vector<std::string_view>& DelphiReservedWords();

// Splits a text into lines the way a string list does (CR, LF or CR LF end a line; a final
// line end adds no empty line) and joins them again with CR LF after every line.
std::vector<std::string_view> SplitTextLines(std::string_view text);
std::string JoinSourceLines(std::string_view fileBytes);

struct ScanOptions {
  int tabWidth = 8;  // blanks a tab outside literals becomes; 0 keeps the tab
};

// Colours a joined unit or project text. Returns false when the progress asked to stop; the
// runs made so far stay in `out`.
bool ScanPascalSource(std::string_view text, const ScanOptions& options, SyntaxProgress* progress,
                      StyledText& out);

// "« The operation was canceled by the user »" (UTF-8).
std::string CancelNoteText(tZeltParam_Language language);

}  // namespace zelt::devaids
