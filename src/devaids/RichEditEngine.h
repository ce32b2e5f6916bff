// The rich-text editor's own rules, apart from the control: where a search starts and goes on,
// replacing, the DOS (OEM) text test and recoding, blank compression, statistics, joining RTF
// files, the ruler's marker arithmetic, the underline byte and the keyboard-language table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zelt::devaids {

// ---- search ------------------------------------------------------------------------------

// Option flags as the rich-text control's find request takes them.
enum tSearchOption : uint32_t { soWholeWord = 2, soMatchCase = 4 };

// What search and replace need of a document (positions in UTF-16 units; `to` -1: the end).
class EditorDocument {
 public:
  virtual ~EditorDocument() = default;
  virtual long TextLength() const = 0;
  // Start of the first occurrence of `text` inside [from, to), or -1.
  virtual long Find(const std::u16string& text, long from, long to, uint32_t options) const = 0;
  virtual void Selection(long& start, long& end) const = 0;
  virtual void Select(long start, long end) = 0;
  virtual void ReplaceSelection(const std::u16string& text) = 0;
};

// Start of the first occurrence of `what` in text[from, to) (to -1: the end), or -1: case folding of
// ASCII and Cyrillic unless soMatchCase, whole words of letters, digits and "_" with soWholeWord.
long FindInText(const std::u16string& text, const std::u16string& what, long from, long to, uint32_t options);

// A document held in a string: the stand-in for the control in tests.
class StringDocument : public EditorDocument {
 public:
  explicit StringDocument(std::u16string text) : text_(std::move(text)) {}
  const std::u16string& Text() const { return text_; }
  long TextLength() const override { return static_cast<long>(text_.size()); }
  long Find(const std::u16string& text, long from, long to, uint32_t options) const override;
  void Selection(long& start, long& end) const override;
  void Select(long start, long end) override;
  void ReplaceSelection(const std::u16string& text) override;

 private:
  std::u16string text_;
  long selStart_ = 0, selEnd_ = 0;
};

enum class SearchOutcome { EmptyFind, Found, NotFound };

// The editor's search state, shared by its find and replace dialogs.
class SearchSession {
 public:
  // The dialog's Find: a changed text (ignoring case) or changed options start a new search
  // over the selection (or the whole text); otherwise it goes on where the last one stopped.
  SearchOutcome Find(EditorDocument& doc, const std::u16string& find, uint32_t options);
  // Search Again: the next occurrence of the last text in what is left of the range. Not found:
  // the range becomes the whole text again (a Yes to "Continue search?" calls Again once more).
  SearchOutcome Again(EditorDocument& doc);
  // Replace (one) or Replace All over the range; answers the number of replacements. Replace All
  // makes one pass: the range end moves with each replacement and the search goes on after the
  // inserted text, so a replacement that holds the find text cannot make it loop.
  int Replace(EditorDocument& doc, const std::u16string& find, const std::u16string& replacement, uint32_t options,
              bool all);
  bool CanSearchAgain() const { return againEnabled_; }
  const std::u16string& FindText() const { return last_; }
  long RangeStart() const { return start_; }
  long RangeEnd() const { return end_; }

 private:
  // Steps 1 to 3 of every dialog action; false for an empty find text.
  bool Prepare(EditorDocument& doc, const std::u16string& find, uint32_t options);
  std::u16string last_;
  uint32_t options_ = 0;
  long start_ = 0, end_ = -1;
  bool underway_ = false, againEnabled_ = false;
};

// ---- text tools --------------------------------------------------------------------------

// DOS text: among the first 1024 bytes (code page 1251) no control byte 0-8, 11 or 14-31, and
// the Windows letters (C0-FE) more than none and fewer than the DOS letters (80-A6, A9-AE).
bool IsDosText(const std::string& ansi);
// Code page 866 bytes recoded to 1251 (our own tables).
std::string DosToAnsi(const std::string& oem);
// Every run of blanks reduced to one blank.
std::u16string CompressBlanks(const std::u16string& text);

struct TextStatistics {
  long lines = 0, characters = 0, english = 0, russian = 0, numerals = 0;
};
// Lines (CR, LF or CR LF end one; an empty text has one line), characters and the words of
// each class of a code page 1251 text: English (A-Z, a-z, apostrophe), Russian (A8, B8, C0-FF),
// numerals (0-9); a word is a longest run of one class.
TextStatistics CountText(const std::string& ansi);
// The statistics message in the interface language ("%.0n" numbers); `fileSize` < 0: no file.
std::string StatisticsText(const TextStatistics& s, long long fileSize);

// Several RTF documents joined into one: the first without its closing brace and what follows,
// each further one after "\par \par \par " without its opening brace and, except the last,
// without its closing brace. A piece without the brace in question is taken whole.
std::string MergeRtf(const std::vector<std::string>& pieces);

// ---- ruler, underline, keyboard ----------------------------------------------------------

struct RulerMarkers {
  int first, left, right;  // pixel positions
};
// Marker positions for the paragraph indents (points) in an editor `clientWidth` pixels wide.
RulerMarkers MarkersForIndents(double firstIndent, double leftIndent, double rightIndent, int clientWidth);
struct ParagraphIndents {
  int first, left, right;  // points
};
// The indents a released marker sets: `markerWidth` is the marker's width in pixels.
ParagraphIndents IndentsForMarkers(const RulerMarkers& m, int markerWidth, int clientWidth);

struct UnderlineType {
  uint8_t code;
  const char* en;
  const char* ru;
};
extern const UnderlineType kUnderlineTypes[8];
// The control's underline byte: type code + 16 × colour index.
uint8_t UnderlineByte(uint8_t typeCode, int colourIndex);

struct KeyboardLanguage {
  uint16_t id;
  const char* code;
  const char* en;
  const char* ru;
};
const std::vector<KeyboardLanguage>& KeyboardLanguages();
// The row for a language identifier (the high word of a keyboard layout), or null.
const KeyboardLanguage* FindKeyboardLanguage(uint16_t id);

}  // namespace zelt::devaids
