// One run of the syntax colouring engine over a file: the file kind decides between Pascal
// source and form files; the result is the coloured text, the object list of a form file and
// what went wrong. Also the renderings of a result as rich text (the viewer) and HTML.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "devaids/DelphiSyntax.h"
#include "devaids/FormBinary.h"
#include "devaids/FormView.h"
#include "devaids/TextEncoding.h"
#include "ui/Language.h"

namespace zelt::devaids {

struct SyntaxView {
  SyntaxFileKind kind = SyntaxFileKind::kNone;
  TextEncoding encoding = TextEncoding::kUtf8;
  StyledText text;
  std::vector<FormObject> objects;  // form files only
  int maxDepth = 0;
  bool converted = false;  // the form file was binary
  bool canceled = false;   // stopped by the user; the text ends with the cancellation note
};

struct HighlightOptions {
  int tabWidth = 8;                       // see ScanOptions
  std::string thousandsSeparator = ",";  // UTF-8, for the size of collapsed binary data
  tZeltParam_Language language = zplEnglish;
};

enum class HighlightStatus { kOk, kUnknownKind, kCannotOpen, kTooLarge, kDamagedForm };

struct HighlightResult {
  HighlightStatus status = HighlightStatus::kOk;
  FormError formError = FormError::kNone;
  uint64_t errorOffset = 0;
  SyntaxView view;
};

// Files larger than this are refused: the viewer's rich text would not take them.
inline constexpr int64_t kMaxSyntaxFileSize = 128ll << 20;

HighlightResult HighlightBytes(std::string_view bytes, SyntaxFileKind kind, const HighlightOptions& options,
                               SyntaxProgress* progress = nullptr);
// `kind` kNone: decided from the file's extension.
HighlightResult HighlightFile(const std::string& path, SyntaxFileKind kind, const HighlightOptions& options,
                              SyntaxProgress* progress = nullptr);

// Message for a failed run, in the interface language (UTF-8); empty for kOk.
std::string HighlightErrorText(const HighlightResult& result, tZeltParam_Language language);

// Rich text of the view in one stream: font table, colour table of the styles, then the runs.
std::string SyntaxViewToRtf(const SyntaxView& view, const std::string& fontName, int pointSize);
// The same rich text cut at line breaks into streams of about `pieceBytes` each, every one
// complete with its own tables, so that a view can show the first piece at once and insert the
// others at the end of its text as they come: each later piece starts with the line break that
// ends the text before it, and the last goes without the final break a whole-text stream drops.
std::vector<std::string> SyntaxViewToRtfPieces(const SyntaxView& view, const std::string& fontName, int pointSize,
                                               size_t pieceBytes);
// The same writer over any styled text and style table (one row per style id of the runs).
std::vector<std::string> StyledTextToRtfPieces(const StyledText& text, TextEncoding encoding,
                                               const std::vector<SyntaxStyle>& styles, const std::string& fontName,
                                               int pointSize, size_t pieceBytes);
// The one rich-text stream of StyledTextToRtfPieces written to `out` as it is made, without
// holding the whole of it.
void WriteStyledTextRtf(const StyledText& text, TextEncoding encoding, const std::vector<SyntaxStyle>& styles,
                        const std::string& fontName, int pointSize, std::ostream& out);
// A standalone HTML page with the runs as coloured spans.
std::string SyntaxViewToHtml(const SyntaxView& view, const std::string& title);

}  // namespace zelt::devaids
