/*
 * Colours Delphi unit and project text into StyledText runs in one pass. The Scanner gathers word
 * characters, blanks, single symbols and whole literals or comments into a pending token, and
 * classifies it when the next token begins. Literals keep the style they were found with and
 * reserved words take the reserved style. The name after program or unit, and a class before a
 * method dot, are coloured through a follow state. An asm block's body goes out whole up to its
 * "END;", and each scanning step reports its bytes to the progress object, which can stop the run.
 */
#include "devaids/DelphiSyntax.h"

#include <algorithm>
#include <cstring>

namespace zelt::devaids {

namespace {

constexpr uint32_t kBlack = 0x000000, kSilver = 0xC0C0C0, kRed = 0xFF0000, kBlue = 0x0000FF,
                   kOlive = 0x808000, kMaroon = 0x800000, kNavy = 0x000080, kGreen = 0x008000,
                   kFuchsia = 0xFF00FF, kPurple = 0x800080, kTeal = 0x008080;

// Copied into working storage once; nothing changes it later.
const std::array<SyntaxStyle, kSyntaxStyleCount> kStyles = {{
    {false, false, kBlack, "clBlack", 0},   {true, false, kBlack, "clBlack", 0},
    {true, true, kSilver, "clSilver", 0},   {true, false, kRed, "clRed", 0},
    {true, false, kBlue, "clBlue", 0},      {true, false, kOlive, "clOlive", 0},
    {true, false, kMaroon, "clMaroon", 0},  {true, false, kNavy, "clNavy", 0},
    {true, false, kMaroon, "clMaroon", 0},  {true, true, kOlive, "clOlive", 0},
    {true, false, kFuchsia, "clFuchsia", 0}, {true, false, kGreen, "clGreen", 0},
    {true, false, kPurple, "clPurple", 0},  {false, true, kTeal, "clTeal", 0},
    {false, false, kRed, "clRed", 0},       {true, true, kRed, "clRed", 22},
}};

// Indexed by the same style id as kStyles, so both lists follow the SyntaxStyleId order.
const char* const kStyleNames[kSyntaxStyleCount] = {
    "plain",    "reserved", "closed-object", "unit-name", "class-name", "menu-value",
    "value",    "form-number", "number",     "binary",    "string",     "asm",
    "boolean",  "comment",  "page-caption",  "cancel-note"};

// ASCII only: bytes from 0x80 up are not word characters, so each one is handled singly as a
// symbol.
bool IsWordChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
// Tab is not a blank here; Step handles it as a symbol and writes tab_ in its place.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\r' || c == '\n'; }
// Sign and dot count, so a lone "-" or "." flushed as a symbol token is coloured as a number.
bool IsNumberChar(unsigned char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }
bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

template <class Pred>
bool AllOf(std::string_view s, Pred pred) {
  return std::all_of(s.begin(), s.end(), [&](char c) { return pred(static_cast<unsigned char>(c)); });
}

// Position of the next "END;" at or after `from`, compared case-insensitively.
size_t FindAsmEnd(std::string_view s, size_t from) {
  // Needs ';' right after the three letters; with no match the asm body runs to the end of the
  // text.
  for (size_t i = from; i + 4 <= s.size(); ++i) {
    if (LowerAscii(s[i]) == 'e' && LowerAscii(s[i + 1]) == 'n' && LowerAscii(s[i + 2]) == 'd' &&
        s[i + 3] == ';')
      return i;
  }
  return s.size();
}

class Scanner {
 public:
  Scanner(std::string_view text, const ScanOptions& options, SyntaxProgress* progress, StyledText& out)
      : s_(text), progress_(progress), out_(out) {
    if (options.tabWidth > 0) tab_.assign(static_cast<size_t>(options.tabWidth), ' ');
    else tab_ = "\t";
  }

  bool Run() {
    if (progress_) progress_->Start(s_.size());
    while (pos_ < s_.size()) {
      const size_t before = pos_;
      Step();
      // Each step reports the bytes it consumed, an asm body included; on a stop the pending token
      // is still flushed, so out holds everything scanned so far.
      if (progress_ && !progress_->Advance(pos_ - before)) {
        InsertToken();
        return false;
      }
    }
    InsertToken();
    return true;
  }

 private:
  void Step() {
    const unsigned char c = static_cast<unsigned char>(s_[pos_]);
    if (IsWordChar(c)) {
      if (!collecting_) {
        InsertToken();
        pendingStart_ = pos_;
        collecting_ = true;
      }
      pending_ += static_cast<char>(c);
      ++pos_;
      return;
    }
    // A non-word byte ends the word and flushes it here with pos_ on that byte, which Classify
    // relies on for its method-dot and asm checks.
    if (collecting_) {
      collecting_ = false;
      const size_t at = pos_;
      InsertToken();
      if (pos_ != at) return;  // an asm body was taken; go on at its "END;"
    }
    // Blanks join the pending token without a flush, so they share the run of a preceding symbol
    // or literal; e.g. in "'abc' x" the string run is "'abc' ".
    if (IsBlank(c)) {
      Pending(static_cast<char>(c));
      ++pos_;
      return;
    }
    InsertToken();
    const size_t end = LiteralEnd(c);
    if (end == 0) {
      if (c == '\t') Pending(tab_);
      else Pending(static_cast<char>(c));
      ++pos_;
      return;
    }
    // A literal or comment is taken whole into pending_ with the style LiteralEnd set, and is
    // flushed when the next non-blank byte arrives.
    pendingStart_ = pos_;
    pending_.assign(s_.substr(pos_, end - pos_));
    pos_ = end;
  }

  // End of a literal or comment starting at pos_, with the style set; 0 when none starts here.
  size_t LiteralEnd(unsigned char c) {
    const size_t n = s_.size();
    const char next = pos_ + 1 < n ? s_[pos_ + 1] : '\0';
    auto upTo = [&](size_t found, size_t closeLength) { return found == std::string_view::npos ? n : found + closeLength; };
    // '#' and the word characters after it form a character literal, e.g. "#13#10" gives "#13" and
    // "#10", both string style and merged into one run.
    if (c == '#') {
      style_ = kStyleString;
      size_t j = pos_ + 1;
      while (j < n && IsWordChar(static_cast<unsigned char>(s_[j]))) ++j;
      return j;
    }
    // Ends at the next quote, so "'it''s'" is scanned as "'it'" and "'s'", merged in one run; an
    // unclosed quote runs to the end.
    if (c == '\'') {
      style_ = kStyleString;
      return upTo(s_.find('\'', pos_ + 1), 1);
    }
    if (c == '(' && next == '*') {
      style_ = kStyleComment;
      return upTo(s_.find("*)", pos_), 2);  // from "(" itself, so "(*)" is a whole comment
    }
    // The first CR or LF is included; a following LF then joins the comment's pending text as a
    // blank.
    if (c == '/' && next == '/') {
      style_ = kStyleComment;
      return upTo(s_.find_first_of("\r\n", pos_ + 2), 1);
    }
    if (c == '{') {
      style_ = kStyleComment;
      return upTo(s_.find('}', pos_ + 1), 1);
    }
    return 0;
  }

  template <class T>
  void Pending(const T& piece) {
    if (pending_.empty()) pendingStart_ = pos_;
    pending_ += piece;
  }

  void Emit(uint8_t style, std::string_view text) { out_.Append(style, text); }

  // Inserts the pending text in its style (Algorithms step 3), then empties it.
  void InsertToken() {
    if (!pending_.empty()) Classify();
    pending_.clear();
    style_ = kStylePlain;
  }

  void Classify() {
    const bool blank = AllOf(pending_, IsBlank);
    // Literals and comments keep their own style and leave the follow state alone; so do blanks.
    if (style_ != kStylePlain) return Emit(style_, pending_);
    // After "unit" or "program" the next non-blank token is the unit name, e.g. "Foo" in "unit
    // Foo;"; blank tokens leave follow_ set.
    if (!blank && follow_ == _dwrtUnit) {
      follow_ = _dwrtNone;
      return Emit(kStyleUnitName, pending_);
    }
    if (!blank && follow_ == _dwrtProc) {
      follow_ = _dwrtNone;
      // After procedure or function, the next token is a class name only when a dot follows it at
      // once, as "TForm1" in "procedure TForm1.Click"; otherwise it goes on to the ordinary
      // checks.
      if (pos_ < s_.size() && s_[pos_] == '.') return Emit(kStyleClassName, pending_);
    }
    const tDelphiWordReserve_Typ kind = IsDelphiWordReserved(pending_);
    if (kind == _dwrtAsm) {
      Emit(kStyleReserved, pending_);
      // The body is emitted as one asm run and pos_ moves to the "END;", so the step that flushed
      // "asm" ends there.
      const size_t end = FindAsmEnd(s_, pos_);
      Emit(kStyleAsm, s_.substr(pos_, end - pos_));
      pos_ = end;
      return;
    }
    if (kind != _dwrtNone) {
      // Each word is classified on its own: "begin end" shows both words bold.
      follow_ = kind == _dwrtReserve ? _dwrtNone : kind;
      return Emit(kStyleReserved, pending_);
    }
    if (!blank) follow_ = _dwrtNone;
    Emit(IsNumberToken() ? kStyleNumber : kStylePlain, pending_);
  }

  bool IsNumberToken() const {
    // Example: "$FF" flushes "$" first, a number by its first byte, then "FF" counts because the
    // byte before its start is '$' and all its bytes are hex digits.
    if (pending_[0] == '$' || AllOf(pending_, IsNumberChar)) return true;
    return pendingStart_ > 0 && s_[pendingStart_ - 1] == '$' && AllOf(pending_, IsHexDigit);
  }

  std::string_view s_;
  SyntaxProgress* progress_;
  StyledText& out_;
  std::string tab_;
  size_t pos_ = 0;
  std::string pending_;
  size_t pendingStart_ = 0;
  uint8_t style_ = kStylePlain;
  bool collecting_ = false;
  tDelphiWordReserve_Typ follow_ = _dwrtNone;
};

}  // namespace

SyntaxFileKind SyntaxFileKindOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return SyntaxFileKind::kNone;
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), LowerAscii);
  if (ext == ".dpr") return SyntaxFileKind::kProject;
  if (ext == ".pas") return SyntaxFileKind::kUnit;
  if (ext == ".dfm" || ext == ".xfm") return SyntaxFileKind::kForm;
  return SyntaxFileKind::kNone;
}

// Ids past the table fall back to entry 0, plain.
const SyntaxStyle& StyleOf(uint8_t id) { return kStyles[id < kSyntaxStyleCount ? id : 0]; }
const char* StyleName(uint8_t id) { return kStyleNames[id < kSyntaxStyleCount ? id : 0]; }

void StyledText::Append(uint8_t style, std::string_view piece) {
  if (piece.empty()) return;
  // A piece with the last run's style lengthens that run, e.g. "12" then "." as numbers make one
  // run of length 3; an empty piece adds nothing.
  if (!runs_.empty() && runs_.back().style == style) {
    runs_.back().length += static_cast<uint32_t>(piece.size());
  } else {
    runs_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(piece.size()), style});
  }
  text_.append(piece);
}

void StyledText::Clear() {
  text_.clear();
  runs_.clear();
}

uint8_t StyledText::StyleAt(size_t offset) const {
  // Finds the first run starting after offset and steps back one; an offset past that run's end,
  // beyond the text, reads as plain.
  auto it = std::upper_bound(runs_.begin(), runs_.end(), offset,
                             [](size_t off, const StyledRun& r) { return off < r.start; });
  if (it == runs_.begin()) return kStylePlain;
  --it;
  if (offset >= size_t{it->start} + it->length) return kStylePlain;
  return it->style;
}

size_t StyledText::LineCount() const {
  // Counts LF bytes only, so a last line without LF is not counted: "a\nb" gives 1.
  return static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n'));
}

// binary_search in IsDelphiWordReserved needs this list kept in ascending order.
const std::vector<std::string_view>& DelphiReservedWords() {
  static const std::vector<std::string_view> words = {
      "absolute", "abstract", "and", "array", "as", "asm", "assembler", "automated", "begin",
      "case", "cdecl", "class", "const", "constructor", "contains", "default", "destructor",
      "dispid", "dispinterface", "div", "do", "downto", "dynamic", "else", "end", "except",
      "export", "exports", "external", "far", "file", "finalization", "finally", "for",
      "forward", "function", "goto", "if", "implementation", "implements", "in", "inherited",
      "initialization", "inline", "interface", "is", "label", "library", "message", "mod",
      "near", "nil", "nodefault", "not", "object", "of", "or", "out", "overload", "override",
      "package", "packed", "pascal", "private", "procedure", "program", "property", "protected",
      "public", "published", "raise", "read", "readonly", "record", "register", "reintroduce",
      "repeat", "requires", "resident", "resourcestring", "safecall", "set", "shl", "shr",
      "stdcall", "stored", "string", "then", "threadvar", "to", "try", "type", "unit", "until",
      "uses", "var", "virtual", "while", "with", "write", "writeonly", "xor"};
  return words;
}

tDelphiWordReserve_Typ IsDelphiWordReserved(std::string_view word) {
  char lower[16];
  // Words of 16 or more bytes are never reserved; shorter ones are lowered into the buffer so
  // "BEGIN" matches "begin".
  if (word.empty() || word.size() >= sizeof lower) return _dwrtNone;
  for (size_t i = 0; i < word.size(); ++i) lower[i] = LowerAscii(word[i]);
  const std::string_view key(lower, word.size());
  const auto& words = DelphiReservedWords();
  if (!std::binary_search(words.begin(), words.end(), key)) return _dwrtNone;
  if (key == "asm") return _dwrtAsm;
  if (key == "program" || key == "unit") return _dwrtUnit;
  if (key == "function" || key == "procedure") return _dwrtProc;
  return _dwrtReserve;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t i = 0;
  // A CR LF pair ends one line and a lone CR or LF ends one each: "a\r\r\nb" gives "a", "" and
  // "b"; empty text gives no lines.
  while (i < text.size()) {
    const size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.push_back(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

std::string JoinSourceLines(std::string_view fileBytes) {
  std::string joined;
  // The extra sixteenth covers the CR LF each line gains, e.g. "a\nb" becomes "a\r\nb\r\n".
  joined.reserve(fileBytes.size() + fileBytes.size() / 16 + 2);
  for (std::string_view line : SplitTextLines(fileBytes)) {
    joined.append(line);
    joined.append("\r\n");
  }
  return joined;
}

bool ScanPascalSource(std::string_view text, const ScanOptions& options, SyntaxProgress* progress,
                      StyledText& out) {
  return Scanner(text, options, progress, out).Run();
}

std::string CancelNoteText(tZeltParam_Language language) {
  static constexpr TextPair kCanceled = {"The operation was canceled by the user",
                                         "Операция была отменена пользователем"};
  // The language picks one text of the pair, wrapped in guillemets and spaces.
  return std::string("« ") + kCanceled[language] + " »";
}

}  // namespace zelt::devaids
