/*
 * Reads the document properties of an RTF file into an RtfInformation. A caller can find "{\info"
 * with FindStringInFile and pass that offset to RE_GetRtfInformation, which reads a block and
 * hands it to RtfInformationFromBytes. That function strips tabs and line breaks, then walks the
 * information group one brace-closed piece at a time. AddPiece matches each piece against kItems:
 * dates become display text, "\'hh" escapes in text items are decoded, and numbers stay as
 * written. Once the group's closing brace is reached, ReadUserProperties and AddUserProperty turn
 * the user-properties group into entries with index 23.
 */
#include "devaids/RtfInfo.h"

#include <algorithm>
#include <cstdio>

#include "base/File.h"
#include "devaids/TextEncoding.h"
#include "shell/TextTables.h"

namespace zelt::devaids {
namespace {

// One row of the item table: the text a piece must start with, how its value becomes text, and its
// display names in the two interface languages as RE_RtfInfoGroupName returns them.
struct ItemRow {
  const char* keyword;
  // Tells AddPiece whether the value is a date to format, text to decode or a number kept raw. The
  // head and user-properties rows store nothing.
  RtfItemClass kind;
  TextPair name;
};

// Matching order: "{\nofcharsws" stands before its prefix "{\nofchars".
const ItemRow kItems[kRtfInfoItemCount] = {
    {"{\\info", RtfItemClass::kHead, {"", ""}},
    {"{\\author ", RtfItemClass::kText, {"Author of document", "Автор документа"}},
    {"{\\buptim", RtfItemClass::kDate, {"Backup time", "Время резервного копирования"}},
    {"{\\*\\category ", RtfItemClass::kText, {"Document category", "Категория документа"}},
    {"{\\*\\company ", RtfItemClass::kText, {"Company of the author", "Компания автора"}},
    {"{\\creatim", RtfItemClass::kDate, {"Creation time", "Время создания"}},
    {"{\\doccomm ", RtfItemClass::kText, {"Comments", "Комментарии"}},
    {"{\\edmins", RtfItemClass::kNumber, {"Total editing time", "Общее время редактирования"}},
    {"{\\id", RtfItemClass::kNumber, {"Internal ID number", "Внутренний идентификационный номер"}},
    {"{\\*\\hlinkbase ", RtfItemClass::kText, {"File path or URL-address", "Путь к файлу или URL-адрес"}},
    {"{\\keywords ", RtfItemClass::kText, {"Selected keywords for the document", "Выбранные ключевые слова для документа"}},
    {"{\\*\\manager ", RtfItemClass::kText, {"Manager of the author", "Менеджер автора"}},
    {"{\\nofcharsws", RtfItemClass::kNumber, {"Characters (with spaces)", "Знаков и пробелов"}},
    {"{\\nofchars", RtfItemClass::kNumber, {"Characters", "Знаков"}},
    {"{\\nofpages", RtfItemClass::kNumber, {"Number of pages", "Количество страниц"}},
    {"{\\nofwords", RtfItemClass::kNumber, {"Number of words", "Количество слов"}},
    {"{\\operator ", RtfItemClass::kText, {"Who made changes", "Кто внес изменения"}},
    {"{\\printim", RtfItemClass::kDate, {"Last print time", "Время последней печати"}},
    {"{\\revtim", RtfItemClass::kDate, {"Revision time", "Время пересмотра"}},
    {"{\\subject ", RtfItemClass::kText, {"Subject of the document", "Тема документа"}},
    {"{\\title ", RtfItemClass::kText, {"Title of the document", "Название документа"}},
    {"{\\vern", RtfItemClass::kNumber, {"Internal version number", "Внутренний номер версии"}},
    {"{\\version", RtfItemClass::kNumber, {"Version number of the document", "Номер версии документа"}},
    {"{\\*\\userprops", RtfItemClass::kUserProperties, {"", ""}},
};

// Parsing starts right after the first occurrence of this text in the bytes; everything before it
// is ignored.
constexpr std::string_view kInfoHead = "{\\info";
constexpr std::string_view kUserProps = "{\\*\\userprops";
constexpr std::string_view kPropName = "{\\propname ";
// No blank follows this keyword: the type number is glued to it, as in "\proptype30", and runs up
// to the value group's "{\".
constexpr std::string_view kPropType = "\\proptype";

// substr clamps its length, so a string shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Answers -1 for any other character, so RE_RtfChar2Standard can use it both as a test and as the
// digit's value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The leading decimal digits of a field; anything else reads as far as it is a number.
int Number(std::string_view s) {
  int value = 0;
  for (char c : s) {
    // Stops once the value passes 100000000, so a digit run of any length cannot overflow int.
    // "2005" gives 2005, "12ab" gives 12 and "" gives 0.
    if (c < '0' || c > '9' || value > 100000000) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Zero-padded to at least two digits: 7 gives "07", 123 stays "123".
std::string TwoDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

std::string Ansi(const std::string& utf8) { return TextFromUtf8(utf8, TextEncoding::kAnsi1251); }

// The number style always gives two digits ("03"). The name styles give names recoded to code page
// 1251, but a month outside 1..12, such as 0 when "\mo" is absent, falls back to its plain number
// "0".
std::string MonthText(int month, RtfMonthStyle style) {
  if (style == rmsNumber || month < 1 || month > 12) return style == rmsNumber ? TwoDigits(month) : std::to_string(month);
  return Ansi(style == rmsShortName ? ShortMonthName(month) : MonthNameGenitive(month));
}

// The first row whose keyword starts the piece wins, which is why the table order matters; a piece
// matching no row is dropped. For "{\author Ann}" the value is "Ann", bit 1 is set and an entry
// with index 1 is appended. A repeated item is appended again, and First returns the earliest.
void AddPiece(std::string_view piece, const RtfReadOptions& options, RtfInformation& info) {
  for (int index = 0; index < kRtfInfoItemCount; ++index) {
    const std::string_view keyword = kItems[index].keyword;
    if (!StartsWith(piece, keyword)) continue;
    const RtfItemClass kind = kItems[index].kind;
    // These pieces are recognized but not stored; user properties are read separately once the
    // information group has ended.
    if (kind == RtfItemClass::kHead || kind == RtfItemClass::kUserProperties) return;
    std::string_view value = piece.substr(keyword.size());
    // Drops the final '}', which the caller includes in every piece.
    value.remove_suffix(value.empty() ? 0 : 1);  // the closing brace
    std::string text = kind == RtfItemClass::kDate   ? RE_RtfTime2Standard(value, options)
                       : kind == RtfItemClass::kText ? RE_RtfChar2Standard(value)
                                                     : std::string(value);
    info.items |= 1u << index;
    info.list.push_back(RtfInfoEntry{std::move(text), index});
    return;
  }
}

// One "{\propname NAME}\proptypeT{\staticval VALUE}" piece; false when it is not one.
bool AddUserProperty(std::string_view piece, RtfInformation& info) {
  // For "{\propname Draft}\proptype11{\staticval 1}" the name is "Draft", the type "11" and the
  // value "1", taken after the blank that follows "\staticval" and with its brace dropped. It is
  // shown as yes or no, and the entry text is the name, a tab, then that text.
  if (!StartsWith(piece, kPropName)) return false;
  std::string_view rest = piece.substr(kPropName.size());
  const size_t nameEnd = rest.find('}');
  if (nameEnd == std::string_view::npos) return false;
  std::string_view name = rest.substr(0, nameEnd);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  rest = rest.substr(nameEnd + 1);
  if (!StartsWith(rest, kPropType)) return false;
  rest = rest.substr(kPropType.size());
  // The type runs up to the next "{\", or to the end of the piece when there is none.
  const std::string_view type = rest.substr(0, rest.find("{\\"));
  // The value starts after the first blank past the type, that is, after the value group's
  // keyword; with no blank the value stays empty.
  const size_t blank = rest.find(' ', type.size());
  std::string value;
  if (blank != std::string_view::npos) {
    value = std::string(rest.substr(blank + 1));
    if (!value.empty()) value.pop_back();  // the closing brace of the value group
  }
  // Type 11 is shown as yes or no, and any value other than "0" counts as yes. The text comes from
  // Tr in the current interface language and is recoded to code page 1251 like the rest of the
  // list.
  if (type == "11") {
    static constexpr TextPair kYes = {"Yes", "Да"}, kNo = {"No", "Нет"};
    value = Ansi(Tr(value != "0" ? kYes : kNo));
  }
  // Escapes are decoded in the name and the value together, after they have been joined by the
  // tab.
  info.list.push_back(RtfInfoEntry{RE_RtfChar2Standard(std::string(name) + '\t' + value), kRtfUserProperty});
  info.items |= 1u << kRtfUserProperty;
  return true;
}

// Each property ends at the '}' before the next "{\propname ", and the last one at the first "}}",
// which closes its value group and then the user-properties group. Reading stops at a '}' where a
// property should start, at text cut off by the read size, or at the first piece AddUserProperty
// rejects; entries already added stay.
void ReadUserProperties(std::string_view rest, RtfInformation& info) {
  for (;;) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty() || rest.front() == '}') return;
    size_t end = rest.find("}{\\propname ");
    if (end == std::string_view::npos) end = rest.find("}}");
    if (end == std::string_view::npos) return;  // cut off: the read ends here
    if (!AddUserProperty(rest.substr(0, end + 1), info)) return;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace

const char* RtfInfoKeyword(int index) { return index >= 0 && index < kRtfInfoItemCount ? kItems[index].keyword : ""; }

RtfItemClass RtfInfoClass(int index) {
  return index >= 0 && index < kRtfInfoItemCount ? kItems[index].kind : RtfItemClass::kHead;
}

const std::string* RtfInformation::First(int index) const {
  for (const RtfInfoEntry& entry : list)
    if (entry.index == index) return &entry.text;
  return nullptr;
}

// Each window after the first starts needle length - 1 bytes before the previous one ended. With
// window 8 and a 3-byte needle the windows start at 0, 6, 12 and so on, so a needle at bytes 6 to
// 8 lies wholly inside the second window. A short read is taken as the end of the file.
int64_t FindStringInFile(const std::string& path, const std::string& needle, size_t window) {
  ReadOnlyFile file(path);
  // An empty needle, or a file shorter than the needle, answers -1 before anything is read.
  if (!file.IsOpen() || needle.empty() || file.Size() < static_cast<int64_t>(needle.size())) return -1;
  window = std::max(window, needle.size());
  std::string buffer(window, '\0');
  int64_t offset = 0;
  for (;;) {
    const size_t read = file.ReadAt(offset, buffer.data(), window);
    const size_t hit = std::string_view(buffer.data(), read).find(needle);
    if (hit != std::string_view::npos) return offset + static_cast<int64_t>(hit);
    if (read < window) return -1;  // the end of the file
    // The next window overlaps the last length - 1 bytes and always moves on.
    offset += static_cast<int64_t>(std::max<size_t>(1, read - (needle.size() - 1)));
  }
}

RtfInformation RtfInformationFromBytes(std::string_view bytes, const RtfReadOptions& options) {
  RtfInformation info;
  const size_t head = bytes.find(kInfoHead);
  if (head == std::string_view::npos) return info;
  std::string rest;
  rest.reserve(bytes.size() - head);
  // Tabs, LF and CR are dropped so that a keyword or value broken across lines reads as one piece.
  for (char c : bytes.substr(head + kInfoHead.size()))
    if (c != '\t' && c != '\n' && c != '\r') rest.push_back(c);

  const std::string_view text = rest;
  // p always stands where a piece should begin, right after the previous piece's '}'.
  size_t p = 0;
  for (;;) {
    // A '}' where a piece should start closes the information group; only then are user properties
    // looked for, from that point on. Running out of text ends the walk the same way.
    if (p >= text.size() || text[p] == '}') {
      const size_t props = text.find(kUserProps, p);
      if (props != std::string_view::npos) ReadUserProperties(text.substr(props + kUserProps.size()), info);
      break;
    }
    const size_t close = text.find('}', p);
    if (close == std::string_view::npos) break;  // the group is cut by the read size
    const std::string_view piece = text.substr(p, close + 1 - p);
    if (StartsWith(piece, "{\\upr")) {
      // A Unicode pair group holds two groups of its own: skip to the end of all three.
      const size_t end = text.find("}}}", p);
      if (end == std::string_view::npos) break;
      p = end + 3;
    } else {
      AddPiece(piece, options, info);
      p = close + 1;
    }
  }
  // found depends on the list alone: a file whose group holds only unmatched pieces gives false.
  info.found = !info.list.empty();
  return info;
}

RtfInformation RE_GetRtfInformation(const std::string& path, int64_t startOffset, const RtfReadOptions& options,
                                    size_t readSize) {
  // A negative offset, such as the -1 FindStringInFile answers when "{\info" is absent, gives an
  // empty result without opening the file.
  if (startOffset < 0) return RtfInformation{};
  ReadOnlyFile file(path);
  if (!file.IsOpen()) return RtfInformation{};
  std::string bytes(readSize, '\0');
  // Shrinks the buffer to the bytes actually read, so a file shorter than readSize leaves no zero
  // padding for the parser.
  bytes.resize(file.ReadAt(startOffset, bytes.data(), readSize));
  return RtfInformationFromBytes(bytes, options);
}

// Rows 0 and 23 have empty names and are excluded; the language value selects one of the row's two
// names.
std::string RE_RtfInfoGroupName(int index, tZeltParam_Language language) {
  return index >= 1 && index <= 22 ? kItems[index].name[language] : std::string();
}

// "\yr2005\mo3\dy7\hr9\min5" with the number style gives "07/03/2005, 09:05" in day-month-year
// order, "03 07, 2005, 09:05" in month-day-year order and "2005, 03 07, 09:05" in year-month-day
// order. Fields that are absent stay 0 and print as "00"; seconds are printed only when "\sec"
// appears.
std::string RE_RtfTime2Standard(std::string_view body, const RtfReadOptions& options) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = -1;
  size_t pos = body.find('\\');
  while (pos != std::string_view::npos) {
    const size_t next = body.find('\\', pos + 1);
    // When there is no further backslash, npos as the count takes the rest of the body.
    const std::string_view part = body.substr(pos + 1, next == std::string_view::npos ? next : next - pos - 1);
    // The year reads at most four digits and the other fields at most two, so "\yr20051" gives
    // 2005.
    if (StartsWith(part, "yr")) year = Number(part.substr(2, 4));
    else if (StartsWith(part, "mo")) month = Number(part.substr(2, 2));
    else if (StartsWith(part, "dy")) day = Number(part.substr(2, 2));
    else if (StartsWith(part, "hr")) hour = Number(part.substr(2, 2));
    else if (StartsWith(part, "min")) minute = Number(part.substr(3, 2));
    else if (StartsWith(part, "sec")) second = Number(part.substr(3, 2));
    pos = next;
  }
  const std::string dayText = TwoDigits(day);
  const std::string monthText = MonthText(month, options.monthStyle);
  const std::string yearText = std::to_string(year);
  std::string date;
  switch (options.order) {
    case DateOrder::kMonthDayYear: date = monthText + " " + dayText + ", " + yearText; break;
    case DateOrder::kYearMonthDay: date = yearText + ", " + monthText + " " + dayText; break;
    case DateOrder::kDayMonthYear: {
      const char* sep = options.monthStyle == rmsNumber ? "/" : " ";
      date = dayText + sep + monthText + sep + yearText;
      break;
    }
  }
  std::string time = TwoDigits(hour) + ":" + TwoDigits(minute);
  if (second >= 0) time += ":" + TwoDigits(second);
  return date + ", " + time;
}

// "A\'c0\'e9" gives 'A' and then the bytes C0 and E9; text without any "\'" is returned unchanged
// at once.
std::string RE_RtfChar2Standard(std::string_view text) {
  if (text.find("\\'") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // The bound requires both hex digits to be present, so a "\'c" at the very end is copied as it
    // is.
    if (text.substr(i, 2) == "\\'" && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3])));
      i += 4;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

}  // namespace zelt::devaids
