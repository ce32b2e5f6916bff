/*
 * Provides the search and text tools of the rich-text editor. FindInText does the matching for
 * StringDocument. SearchSession drives any EditorDocument through Find, Select and
 * ReplaceSelection, keeping the search range between calls so that "again" continues after the
 * last match. The other free functions keep no state: text checks and statistics, RTF merging,
 * conversion between indents and ruler marker positions, the underline byte, and a keyboard
 * language table built once from two static lists.
 */
#include "devaids/RichEditEngine.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "text/CodePages.h"
#include "ui/Language.h"

namespace zelt::devaids {
namespace {

// Folds ASCII and Cyrillic capitals to lower case: 0x0410-0x042F move by 32, and 0x0400-0x040F
// move by 80 into 0x0450-0x045F; everything else is unchanged.
char16_t Fold(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 32);
  if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 80);
  return c;
}

bool IsWordChar(char16_t c) {
  // Letters, digits, the underscore and code units from 0xC0 up to below 0x2000, except 0xD7 and
  // 0xF7, count as word characters.
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
         (c >= 0x00C0 && c != 0x00D7 && c != 0x00F7 && c < 0x2000);
}

bool SameText(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return Fold(x) == Fold(y);
         });
}

}  // namespace

// ---- StringDocument ------------------------------------------------------------------------

long StringDocument::Find(const std::u16string& text, long from, long to, uint32_t options) const {
  return FindInText(text_, text, from, to, options);
}

long FindInText(const std::u16string& in, const std::u16string& what, long from, long to, uint32_t options) {
  const long size = static_cast<long>(in.size());
  // A negative or too large "to" means the end of the text, a negative "from" starts at 0, and an
  // empty pattern never matches.
  const long end = (to < 0 || to > size) ? size : to;
  const long n = static_cast<long>(what.size());
  if (n == 0) return -1;
  for (long i = std::max(0L, from); i + n <= end; ++i) {
    bool equal = true;
    for (long k = 0; k < n && equal; ++k) {
      const char16_t a = in[i + k], b = what[k];
      equal = (options & soMatchCase) ? a == b : Fold(a) == Fold(b);
    }
    if (!equal) continue;
    // The whole-word test looks at the characters just outside the match in the full text, even
    // beyond "to". Example: "cat" is found in "a cat." but not in "cats".
    if ((options & soWholeWord) && ((i > 0 && IsWordChar(in[i - 1])) || (i + n < size && IsWordChar(in[i + n]))))
      continue;
    return i;
  }
  return -1;
}

void StringDocument::Selection(long& start, long& end) const {
  start = selStart_;
  end = selEnd_;
}

void StringDocument::Select(long start, long end) {
  // Both ends are clamped into the text, a negative end means the end of the text, and end never
  // lies before start.
  const long size = TextLength();
  selStart_ = std::clamp(start, 0L, size);
  selEnd_ = std::clamp(end < 0 ? size : end, selStart_, size);
}

void StringDocument::ReplaceSelection(const std::u16string& text) {
  text_.replace(selStart_, selEnd_ - selStart_, text);
  // The caret is left collapsed after the inserted text.
  selStart_ = selEnd_ = selStart_ + static_cast<long>(text.size());
}

// ---- SearchSession -------------------------------------------------------------------------

bool SearchSession::Prepare(EditorDocument& doc, const std::u16string& find, uint32_t options) {
  // A find text made only of blanks, tabs and line breaks disables "again" and ends any search
  // under way.
  const size_t first = find.find_first_not_of(u" \t\r\n");
  if (first == std::u16string::npos) {
    againEnabled_ = false;
    underway_ = false;
    return false;
  }
  // A different text (compared ignoring case) or different options restart the search; otherwise
  // it continues from start_.
  if (!SameText(find, last_) || options != options_) underway_ = false;
  last_ = find;
  options_ = options;
  againEnabled_ = true;
  if (!underway_) {
    long selStart = 0, selEnd = 0;
    doc.Selection(selStart, selEnd);
    // A non-empty selection limits the search to that selection; otherwise the whole text is
    // searched, shown by end_ = -1.
    if (selEnd > selStart) start_ = selStart, end_ = selEnd;
    else start_ = 0, end_ = -1;
    underway_ = true;
  }
  return true;
}

SearchOutcome SearchSession::Find(EditorDocument& doc, const std::u16string& find, uint32_t options) {
  if (!Prepare(doc, find, options)) return SearchOutcome::EmptyFind;
  return Again(doc);
}

SearchOutcome SearchSession::Again(EditorDocument& doc) {
  // There is nothing to repeat before a first successful Prepare.
  if (last_.empty()) return SearchOutcome::EmptyFind;
  const long at = doc.Find(last_, start_, end_, options_);
  if (at < 0) {
    start_ = 0;
    // After a miss, the range widens to the whole text, so the next Again starts over from the
    // top.
    end_ = -1;
    return SearchOutcome::NotFound;
  }
  const long endOfMatch = at + static_cast<long>(last_.size());
  doc.Select(at, endOfMatch);
  // The next search starts after this match, so the same match is not found again.
  start_ = endOfMatch;
  underway_ = true;
  return SearchOutcome::Found;
}

int SearchSession::Replace(EditorDocument& doc, const std::u16string& find, const std::u16string& replacement,
                           uint32_t options, bool all) {
  if (!Prepare(doc, find, options)) return 0;
  int count = 0;
  // The range end moves by the length change of each replacement, so it keeps covering the same
  // text; replacing "ab" with "xyz" moves it one place on.
  const long delta = static_cast<long>(replacement.size()) - static_cast<long>(last_.size());
  for (;;) {
    const long at = doc.Find(last_, start_, end_, options_);
    if (at < 0) break;
    doc.Select(at, at + static_cast<long>(last_.size()));
    doc.ReplaceSelection(replacement);
    ++count;
    // Searching resumes after the inserted text, so a replacement that contains the find text,
    // such as "a" by "aa", does not match itself again.
    start_ = at + static_cast<long>(replacement.size());
    if (end_ >= 0) end_ += delta;
    if (!all) break;
  }
  // After replacing all, or after finding nothing, the session starts afresh; a single replacement
  // keeps its place for the next one.
  if (count == 0 || all) {
    start_ = 0;
    end_ = -1;
    underway_ = false;
  }
  return count;
}

// ---- text tools ----------------------------------------------------------------------------

bool IsDosText(const std::string& ansi) {
  // dos and windows count bytes from two groups of high ranges; the text counts as DOS text only
  // when some bytes fall in 0xC0-0xFE and the first group outnumbers them.
  long dos = 0, windows = 0;
  // Only the first 1024 bytes are looked at. Any control byte other than tab, line feed, form feed
  // and carriage return means the text is not DOS text.
  const size_t n = std::min<size_t>(ansi.size(), 1024);
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<uint8_t>(ansi[i]);
    if (b <= 8 || b == 11 || (b >= 14 && b <= 31)) return false;
    if ((b >= 0x80 && b <= 0xA6) || (b >= 0xA9 && b <= 0xAE)) ++dos;
    else if (b >= 0xC0 && b <= 0xFE) ++windows;
  }
  return windows > 0 && windows < dos;
}

std::string DosToAnsi(const std::string& oem) { return text::OemToAnsiText(oem); }

std::u16string CompressBlanks(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  // A space is dropped when the last output character is a space, so each run of spaces becomes
  // one.
  for (char16_t c : text)
    if (c != u' ' || out.empty() || out.back() != u' ') out += c;
  return out;
}

TextStatistics CountText(const std::string& ansi) {
  enum Class { None, English, Russian, Numeral };
  // A word is a run of bytes of one class, so the matching count rises each time the class changes
  // to English, Russian or numeral. The apostrophe counts as English, so "don't" is one word, and
  // "ab12 cd" gives English 2 and numerals 1.
  auto classOf = [](uint8_t b) {
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '\'') return English;
    if (b == 0xA8 || b == 0xB8 || b >= 0xC0) return Russian;
    if (b >= '0' && b <= '9') return Numeral;
    return None;
  };
  TextStatistics s;
  s.characters = static_cast<long>(ansi.size());
  s.lines = 1;
  Class previous = None;
  for (size_t i = 0; i < ansi.size(); ++i) {
    const auto b = static_cast<uint8_t>(ansi[i]);
    // A line break is a LF, or a CR not followed by LF, so CR LF counts once; the count starts at
    // 1, so text without breaks has one line.
    if (b == '\n' || (b == '\r' && (i + 1 == ansi.size() || ansi[i + 1] != '\n'))) ++s.lines;
    const Class c = classOf(b);
    if (c != previous) {
      if (c == English) ++s.english;
      else if (c == Russian) ++s.russian;
      else if (c == Numeral) ++s.numerals;
    }
    previous = c;
  }
  return s;
}

std::string StatisticsText(const TextStatistics& s, long long fileSize) {
  std::string text;
  // A negative fileSize leaves out the file size row; rows are separated by a CR alone.
  if (fileSize >= 0) text += Tr({"File size", "Размер файла"}) + "\t\t" + FormatCount(fileSize) + "\r";
  text += Tr({"Total", "Итого"}) + "\t" + Tr({"Lines", "Линии"}) + "\t\t" + FormatCount(s.lines) + "\r";
  text += "\t" + Tr({"Characters", "Символы"}) + "\t" + FormatCount(s.characters) + "\r";
  text += "\t" + Tr({"Words", "Слова"}) + "\t\t" + FormatCount(s.english + s.russian) + "\r";
  text += "\t       " + Tr({"English", "Англ-кий"}) + "\t" + FormatCount(s.english) + "\r";
  text += "\t       " + Tr({"Russian", "Русский"}) + "\t" + FormatCount(s.russian) + "\r";
  text += "\t" + Tr({"Numerals", "Цифры"}) + "\t" + FormatCount(s.numerals);
  return text;
}

std::string MergeRtf(const std::vector<std::string>& pieces) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string piece = pieces[i];
    // Each piece after the first loses everything up to its first "{" and is preceded by three
    // paragraph breaks. Each piece but the last loses everything from its last "}". So "{\rtf1 A}"
    // and "{\rtf1 B}" give "{\rtf1 A\par \par \par \rtf1 B}", one outer group.
    if (i > 0) {
      const size_t open = piece.find('{');
      if (open != std::string::npos) piece.erase(0, open + 1);
      out += "\\par \\par \\par ";
    }
    if (i + 1 < pieces.size()) {
      const size_t close = piece.rfind('}');
      if (close != std::string::npos) piece.erase(close);
    }
    out += piece;
  }
  return out;
}

// ---- ruler, underline, keyboard ------------------------------------------------------------

RulerMarkers MarkersForIndents(double firstIndent, double leftIndent, double rightIndent, int clientWidth) {
  // Indents are rounded first, then scaled by 4/3 with fixed offsets. Example: first 18, left 0,
  // right 0 and width 600 give markers 26, 26 and 586.
  const auto first = std::lround(firstIndent), left = std::lround(leftIndent), right = std::lround(rightIndent);
  return {static_cast<int>(std::lround(first * 4.0 / 3.0 + 2)), static_cast<int>(std::lround((left + first) * 4.0 / 3.0 + 2)),
          static_cast<int>(std::lround(clientWidth - (right + 6) * 4.0 / 3.0 - 6))};
}

ParagraphIndents IndentsForMarkers(const RulerMarkers& m, int markerWidth, int clientWidth) {
  // Works from the marker centres back through the 4/3 scale, and left is returned relative to
  // first. Example: markers 26, 26 and 586 with marker width 10 and client width 600 give first
  // 19, left 0 and right 1.
  const double half = markerWidth / 2.0;
  const int first = static_cast<int>(std::lround((m.first + half - 6) / (4.0 / 3.0)));
  const int left = static_cast<int>(std::lround((m.left + half - 6) / (4.0 / 3.0))) - first;
  const int right = static_cast<int>(std::lround((clientWidth + half - m.right - 2) / (4.0 / 3.0))) - 12;
  return {first, left, right};
}

const UnderlineType kUnderlineTypes[8] = {
    {0, "None", "Нет"},          {1, "Standard", "Стандартный"}, {4, "Dotted", "Пунктирный"},
    {5, "Dash", "Тире"},         {6, "Dash Dot", "Тире точка"},  {7, "Dash Dot Dot", "Тире точка точка"},
    {8, "Wave", "Волна"},        {9, "Thick", "Толстый"}};

uint8_t UnderlineByte(uint8_t typeCode, int colourIndex) {
  // The type goes in the low four bits and the colour index in the high four: type 6 with colour 2
  // gives 38.
  return static_cast<uint8_t>((typeCode & 0x0F) + 16 * (colourIndex & 0x0F));
}

const std::vector<KeyboardLanguage>& KeyboardLanguages() {
  // The table is built once, on the first call. Each row takes its names from the kNames entry
  // with the same id, the last one if there are several, and keeps null names when none matches.
  static const std::vector<KeyboardLanguage> table = [] {
    static const struct { uint16_t id; const char* code; } kRows[] = {
        {1, "AR"}, {4, "ZH"}, {9, "EN"}, {1025, "AR"}, {1026, "BG"}, {1027, "CA"}, {1028, "ZH"}, {1029, "CS"},
        {1030, "DA"}, {1031, "DE"}, {1032, "EL"}, {1033, "EN"}, {1034, "ES"}, {1035, "FI"}, {1036, "FR"},
        {1037, "HE"}, {1038, "HU"}, {1039, "IS"}, {1040, "IT"}, {1041, "JA"}, {1042, "KO"}, {1043, "NL"},
        {1044, "NO"}, {1045, "PL"}, {1046, "PT"}, {1047, "RM"}, {1048, "RO"}, {1049, "RU"}, {1050, "HR"},
        {1051, "SK"}, {1052, "SQ"}, {1053, "SV"}, {1054, "TH"}, {1055, "TR"}, {1056, "UR"}, {1057, "IN"},
        {1058, "UK"}, {1059, "BE"}, {1060, "SL"}, {1061, "ET"}, {1062, "LV"}, {1063, "LT"}, {1065, "FA"},
        {1066, "VI"}, {1069, "EU"}, {1070, "SB"}, {1071, "MK"}, {1072, "SX"}, {1073, "TS"}, {1074, "TN"},
        {1076, "XH"}, {1077, "ZU"}, {1078, "AF"}, {1079, "GE"}, {1080, "FO"}, {1081, "HI"}, {1082, "MT"},
        {1084, "GD"}, {1085, "JI"}, {1086, "MS"}, {2049, "AR"}, {2052, "ZH"}, {2055, "DE"}, {2057, "EN"},
        {2058, "ES"}, {2060, "FR"}, {2064, "IT"}, {2067, "NL"}, {2068, "NO"}, {2070, "PT"}, {2072, "RO"},
        {2073, "RU"}, {2074, "SR"}, {2077, "SV"}, {3073, "AR"}, {3076, "ZH"}, {3079, "DE"}, {3081, "EN"},
        {3082, "ES"}, {3084, "FR"}, {3098, "SR"}, {4097, "AR"}, {4100, "ZH"}, {4103, "DE"}, {4105, "EN"},
        {4106, "ES"}, {4108, "FR"}, {5121, "AR"}, {5127, "DE"}, {5129, "EN"}, {5130, "ES"}, {5132, "FR"},
        {6145, "AR"}, {6153, "EN"}, {6154, "ES"}, {7169, "AR"}, {7177, "EN"}, {7178, "ES"}, {8193, "AR"},
        {8201, "EN"}, {8202, "ES"}, {9217, "AR"}, {9226, "ES"}, {10241, "AR"}, {10249, "EN"}, {10250, "ES"},
        {11265, "AR"}, {11273, "EN"}, {11274, "ES"}, {12289, "AR"}, {12298, "ES"}, {13313, "AR"}, {13322, "ES"},
        {14337, "AR"}, {14346, "ES"}, {15361, "AR"}, {15370, "ES"}, {16385, "AR"}, {16394, "ES"}, {17418, "ES"},
        {18442, "ES"}, {19466, "ES"}, {20490, "ES"}};
    static const struct { uint16_t id; const char* en; const char* ru; } kNames[] = {
#include "devaids/KeyboardLanguageNames.inc"
    };
    std::vector<KeyboardLanguage> rows;
    for (const auto& r : kRows) {
      KeyboardLanguage row{r.id, r.code, nullptr, nullptr};
      for (const auto& n : kNames)
        if (n.id == r.id) row.en = n.en, row.ru = n.ru;
      rows.push_back(row);
    }
    return rows;
  }();
  return table;
}

const KeyboardLanguage* FindKeyboardLanguage(uint16_t id) {
  // A linear search of the static table, returning null for an unknown id; the table never
  // changes, so the returned pointer stays valid.
  for (const KeyboardLanguage& row : KeyboardLanguages())
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace zelt::devaids
