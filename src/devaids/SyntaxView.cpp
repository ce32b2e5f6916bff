/*
 * Turns a file's bytes into a SyntaxView and renders that view. HighlightFile settles the kind,
 * refuses oversized or unreadable files and hands the bytes to HighlightBytes. HighlightBytes
 * either scans Pascal source or colours a form file, converting a binary form to text first, and
 * adds a cancellation note when a step stops early. RtfRunWriter turns the styled runs into rich
 * text, either as self-contained pieces or as one stream written to an ostream. SyntaxViewToHtml
 * gives an HTML page instead, and HighlightErrorText words any status other than kOk.
 */
#include "devaids/SyntaxView.h"

#include <algorithm>
#include <cstdio>

#include "base/File.h"
#include "base/Utf.h"

namespace zelt::devaids {

namespace {

// Two line breaks set the note apart from the text above it; the note is converted from UTF-8 into
// the view's encoding so that the renderers decode it like every other run.
void AppendCancelNote(SyntaxView& view, tZeltParam_Language language) {
  view.canceled = true;
  view.text.EndLine();
  view.text.EndLine();
  view.text.Append(kStyleCancelNote, TextFromUtf8(CancelNoteText(language), view.encoding));
  view.text.EndLine();
}

// The lines are copied into owned strings because CollapseHexBlocks rewrites them. A false from
// either step makes the whole run count as stopped. maxDepth becomes the deepest object's depth
// and stays 0 when there are no objects.
bool ColourForm(std::string_view formText, const HighlightOptions& options, SyntaxProgress* progress,
                SyntaxView& view) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitTextLines(formText)) lines.emplace_back(line);
  if (progress) progress->Start(lines.size());
  if (!CollapseHexBlocks(lines, view.encoding, options.thousandsSeparator, progress)) return false;
  const bool done = ColourFormLines(lines, view.encoding, progress, view.text, view.objects);
  for (const FormObject& object : view.objects) view.maxDepth = std::max(view.maxDepth, object.depth);
  return done;
}

// The low 24 bits as six upper-case digits, zero-padded: 0xFF gives "0000FF". The buffer holds the
// six digits and the terminator.
std::string Hex6(uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buf;
}

}  // namespace

HighlightResult HighlightBytes(std::string_view bytes, SyntaxFileKind kind, const HighlightOptions& options,
                               SyntaxProgress* progress) {
  HighlightResult result;
  SyntaxView& view = result.view;
  view.kind = kind;
  bool done = true;
  // Source lines are joined before the encoding is detected, so detection and scanning see the
  // same text.
  if (kind == SyntaxFileKind::kProject || kind == SyntaxFileKind::kUnit) {
    const std::string joined = JoinSourceLines(bytes);
    view.encoding = DetectTextEncoding(joined);
    ScanOptions scan;
    scan.tabWidth = options.tabWidth;
    done = ScanPascalSource(joined, scan, progress, view.text);
  } else if (kind == SyntaxFileKind::kForm) {
    // A binary form that fails to convert returns kDamagedForm with the error and its offset, and
    // the view has no text.
    if (IsBinaryForm(bytes)) {
      const FormConversion conversion = FormBinaryToText(bytes);
      if (!conversion.ok) {
        result.status = HighlightStatus::kDamagedForm;
        result.formError = conversion.error;
        result.errorOffset = conversion.offset;
        return result;
      }
      view.converted = true;
      view.encoding = DetectTextEncoding(conversion.text);
      done = ColourForm(conversion.text, options, progress, view);
    } else {
      view.encoding = DetectTextEncoding(bytes);
      done = ColourForm(bytes, options, progress, view);
    }
  } else {
    result.status = HighlightStatus::kUnknownKind;
    return result;
  }
  // A stopped run keeps status kOk; only view.canceled and the note mark it.
  if (!done) AppendCancelNote(view, options.language);
  return result;
}

HighlightResult HighlightFile(const std::string& path, SyntaxFileKind kind, const HighlightOptions& options,
                              SyntaxProgress* progress) {
  HighlightResult result;
  // A kind still kNone after looking at the path is refused before any file access.
  if (kind == SyntaxFileKind::kNone) kind = SyntaxFileKindOf(path);
  if (kind == SyntaxFileKind::kNone) {
    result.status = HighlightStatus::kUnknownKind;
    return result;
  }
  // The size check only refuses when the size is known; when it is not, the read goes ahead with
  // the same limit passed to it.
  const std::optional<int64_t> size = FileSizeOf(path);
  if (size && *size > kMaxSyntaxFileSize) {
    result.status = HighlightStatus::kTooLarge;
    return result;
  }
  const std::optional<std::string> bytes = ReadFileBytes(path, kMaxSyntaxFileSize);
  if (!bytes) {
    result.status = HighlightStatus::kCannotOpen;
    return result;
  }
  return HighlightBytes(*bytes, kind, options, progress);
}

std::string HighlightErrorText(const HighlightResult& result, tZeltParam_Language language) {
  static constexpr TextPair kUnknownKind = {"File type not defined", "Тип файла не определенен"};
  static constexpr TextPair kCannotOpen = {"Cannot open the file", "Не удаётся открыть файл"};
  static constexpr TextPair kTooLarge = {"The file is too large to view", "Файл слишком велик для просмотра"};
  switch (result.status) {
    case HighlightStatus::kOk: return std::string();
    // A TextPair is indexed by the interface language.
    case HighlightStatus::kUnknownKind: return kUnknownKind[language];
    case HighlightStatus::kCannotOpen: return kCannotOpen[language];
    case HighlightStatus::kTooLarge: return kTooLarge[language];
    case HighlightStatus::kDamagedForm: return FormErrorText(result.formError, result.errorOffset, language);
  }
  // Reached only for a status value outside the enumerators.
  return std::string();
}

std::vector<std::string> SyntaxViewToRtfPieces(const SyntaxView& view, const std::string& fontName, int pointSize,
                                               size_t pieceBytes) {
  std::vector<SyntaxStyle> styles;
  // One row per style id from 0 upward, so a run's style id is its row in the table.
  for (int id = 0; id < kSyntaxStyleCount; ++id) styles.push_back(StyleOf(static_cast<uint8_t>(id)));
  return StyledTextToRtfPieces(view.text, view.encoding, styles, fontName, pointSize, pieceBytes);
}

namespace {

// The rich text of styled runs: the tables once, then the runs, each preceded by its format.
class RtfRunWriter {
 public:
  RtfRunWriter(TextEncoding encoding, const std::vector<SyntaxStyle>& styles, const std::string& fontName,
               int pointSize)
      : encoding_(encoding), styles_(styles), pointSize_(pointSize) {
    // One font, f0, with charset 204. The colour table opens with an empty entry, so style n gets
    // colour n+1, which FormatOf writes as \cf(id+1).
    header_ = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset204 " + fontName + ";}}{\\colortbl ;";
    for (const SyntaxStyle& style : styles) {
      const uint32_t rgb = style.rgb;
      // The bytes of rgb become its three parts: 0x336699 gives red 51, green 102 and blue 153.
      header_ += "\\red" + std::to_string(rgb >> 16) + "\\green" + std::to_string((rgb >> 8) & 255) + "\\blue" +
                 std::to_string(rgb & 255) + ";";
    }
    // Paragraph indents of 2 points (40 twips) first, left and right.
    header_ += "}\\uc1\\pard\\fi40\\li40\\ri40\\ql\n";
  }
  const std::string& Header() const { return header_; }
  // The format of the current run, repeated at the start of every piece.
  const std::string& Format() const { return *format_; }

  // Appends the runs to `rtf`; `atLineEnd(rtf)` runs before every line break is written.
  template <class AtLineEnd>
  void Write(const StyledText& text, std::string& rtf, AtLineEnd&& atLineEnd) {
    // Every run starts with its own format, even when the style matches the run before it.
    for (const StyledRun& run : text.Runs()) {
      rtf += FormatOf(run.style);
      const std::string_view bytes = text.RunText(run);
      for (size_t i = 0; i < bytes.size();) {
        const size_t plain = PlainSpan(bytes, i);
        if (plain > i) {
          rtf.append(bytes.data() + i, plain - i);
          afterCr_ = false;
          i = plain;
          continue;
        }
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) {  // a run of non-ASCII bytes, decoded as a whole
          size_t end = i;
          while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80) ++end;
          for (char16_t u : DecodeText(bytes.substr(i, end - i), encoding_))
            rtf += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
          afterCr_ = false;
          i = end;
          continue;
        }
        ++i;
        const bool lf = c == '\n';
        // A LF right after a CR is dropped, so "\r\n" gives one \par and "\n\n" gives two.
        // afterCr_ lives across runs, so a pair split between two runs still counts once.
        if (lf && afterCr_) {
          afterCr_ = false;
          continue;
        }
        afterCr_ = c == '\r';
        if (c == '\r' || lf) {
          // The callback runs before \par, so a piece cut here ends without the break and the next
          // piece starts with it.
          atLineEnd(rtf);
          rtf += "\\par\n";
        } else if (c == '\t') {
          rtf += "\\tab ";
        } else if (c == '\\' || c == '{' || c == '}') {
          (rtf += '\\') += static_cast<char>(c);
        } else {  // other control characters
          rtf += '?';
        }
      }
    }
  }

 private:
  // The end of the bytes from `i` that go out as they are.
  static size_t PlainSpan(std::string_view bytes, size_t i) {
    // Stops at control bytes, non-ASCII bytes and RTF specials; it returns i unchanged when the
    // byte at i is one of them.
    while (i < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c < 0x20 || c >= 0x80 || c == '\\' || c == '{' || c == '}') break;
      ++i;
    }
    return i;
  }

  // Formats are built once per id and kept in formats_, whose 256 slots cover every uint8_t. An
  // empty slot means not built yet, since a built format is never empty. \fs counts half points,
  // so 10 pt gives \fs20; a style point size of 0 takes the writer's size. format_ is set here so
  // that Format() gives the last run's format.
  const std::string& FormatOf(uint8_t id) {
    std::string& format = formats_[id];
    if (format.empty()) {
      static const SyntaxStyle kPlain{false, false, 0, "clBlack", 0};
      const SyntaxStyle& style = id < styles_.size() ? styles_[id] : kPlain;
      const int size = style.pointSize ? style.pointSize : pointSize_;
      format = "\\plain\\f0\\fs" + std::to_string(size * 2) + "\\cf" + std::to_string(id + 1);
      if (style.bold) format += "\\b";
      if (style.italic) format += "\\i";
      format += ' ';
    }
    format_ = &format;
    return format;
  }

  TextEncoding encoding_;
  const std::vector<SyntaxStyle>& styles_;
  int pointSize_;
  std::string header_;
  std::string formats_[256];
  // Before any run, Format() is the empty string.
  const std::string* format_ = &formats_[0];
  bool afterCr_ = false;
};

}  // namespace

std::vector<std::string> StyledTextToRtfPieces(const StyledText& text, TextEncoding encoding,
                                               const std::vector<SyntaxStyle>& styles, const std::string& fontName,
                                               int pointSize, size_t pieceBytes) {
  RtfRunWriter writer(encoding, styles, fontName, pointSize);
  const std::string& header = writer.Header();
  std::vector<std::string> pieces;
  std::string rtf = header;
  // The next piece repeats the header and the current format so that its first text keeps the
  // style in force at the cut.
  auto endPiece = [&] {
    rtf += "}";
    pieces.push_back(std::move(rtf));
    rtf = header + writer.Format();
  };
  writer.Write(text, rtf, [&](const std::string& sofar) {
    if (sofar.size() >= pieceBytes) endPiece();  // pieces end with whole lines
  });
  // A whole-text stream drops its final line break, an inserted one keeps it: the last piece
  // goes without it so that the pieces make the same text as the one stream.
  static const std::string kBreak = "\\par\n";
  // The closing break is stripped only when earlier pieces exist; a single piece keeps the text as
  // it is.
  if (!pieces.empty() && rtf.size() >= kBreak.size() && rtf.compare(rtf.size() - kBreak.size(), kBreak.size(), kBreak) == 0)
    rtf.resize(rtf.size() - kBreak.size());
  // There is always at least one piece. If the text ended right at a cut, the rest is header,
  // format and the break; the break is stripped and no empty piece is added.
  if (pieces.empty() || rtf.size() > header.size() + writer.Format().size()) endPiece();
  return pieces;
}

void WriteStyledTextRtf(const StyledText& text, TextEncoding encoding, const std::vector<SyntaxStyle>& styles,
                        const std::string& fontName, int pointSize, std::ostream& out) {
  // The buffer is flushed at line ends once it reaches 1 MiB. The reserve leaves room for the line
  // that passes the mark. Only the first flush carries the header, so the output is one stream.
  constexpr size_t kChunk = 1 << 20;
  RtfRunWriter writer(encoding, styles, fontName, pointSize);
  std::string rtf = writer.Header();
  rtf.reserve(kChunk + 4096);
  writer.Write(text, rtf, [&](std::string& sofar) {
    if (sofar.size() < kChunk) return;
    out.write(sofar.data(), static_cast<std::streamsize>(sofar.size()));
    sofar.clear();
  });
  rtf += "}";
  out.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
}

std::string SyntaxViewToRtf(const SyntaxView& view, const std::string& fontName, int pointSize) {
  // A piece size of npos is never reached, so the result is one piece, and front() exists because
  // there is always at least one.
  return SyntaxViewToRtfPieces(view, fontName, pointSize, std::string::npos).front();
}

std::string SyntaxViewToHtml(const SyntaxView& view, const std::string& title) {
  // Drops CR so that CR LF lines show as single breaks inside pre.
  auto escape = [](const std::string& s) {
    std::string out;
    for (char c : s) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': break;
        default: out += c;
      }
    }
    return out;
  };
  std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escape(title) +
                     "</title>\n<style>pre{font-family:\"Courier New\",monospace;font-size:10pt}</style>"
                     "</head>\n<body><pre>";
  for (const StyledRun& run : view.text.Runs()) {
    // Runs are converted to UTF-8 to match the page's charset.
    const std::string text = escape(Utf8FromText(view.text.RunText(run), view.encoding));
    if (run.style == kStylePlain) {
      html += text;
      continue;
    }
    const SyntaxStyle& style = StyleOf(run.style);
    // Each styled run carries its style id as a class "s<id>" and its look as an inline style.
    html += "<span class=\"s" + std::to_string(run.style) + "\" style=\"color:#" + Hex6(style.rgb);
    if (style.bold) html += ";font-weight:bold";
    if (style.italic) html += ";font-style:italic";
    if (style.pointSize) html += ";font-size:" + std::to_string(style.pointSize) + "pt";
    html += "\">" + text + "</span>";
  }
  html += "</pre></body></html>\n";
  return html;
}

}  // namespace zelt::devaids
