/*
 * Builds four fixed reference pages about unit prefixes as UTF-8 lines and writes them into a
 * folder. PrefixPages assembles each page from builder helpers. The data page fills four tables
 * from kByteUnits, kMultiples and kSubmultiples, and computes 1024^n exactly as decimal strings
 * along with the percentage error of decimal prefixes. PageFileBytes converts each line with
 * Utf8ToAnsi and ends it with CR LF. WritePageSet writes the files in order, skips existing ones
 * for the browser writer and stops at the first failed write.
 */
#include "viewers/PageSet.h"

#include <cmath>
#include <cstdio>

#include "base/File.h"
#include "base/FileOps.h"
#include "text/CodePages.h"

namespace zelt::viewers {
namespace {

using Lines = std::vector<std::string>;

// Head lines shared by several pages; the content-type tag declares the code page the files are
// written in.
const char kDocType[] = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
const char kStyleLink[] = "<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"anchor.css\">";
const char kContentType[] = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">";

// The contents of anchor.css: links in every state are navy, undecorated and sans-serif.
Lines StyleSheet() {
  return {"<style>;",
          "<!--",
          "A:link    { text-decoration: none; font-family: sans-serif; color:navy}",
          "A:visited { text-decoration: none; font-family: sans-serif; color:navy}",
          "A:active  { text-decoration: none; font-family: sans-serif; color:navy}",
          "-->",
          "</style>"};
}

// index.html is a two-row frameset with a 60-pixel title frame over the data frame. It loads
// title.html and data.html by relative name, so all four files must share one folder.
Lines FramesetPage() {
  return {kDocType,
          "<HTML> <HEAD>",
          "\t<TITLE>Prefix</TITLE>",
          std::string("\t") + kStyleLink,
          std::string("\t") + kContentType,
          "\t<META NAME=\"Author\" CONTENT=\"Zelt Unit Type\">",
          "\t<META NAME=\"Copyright\" CONTENT=\"Zelt Unit Type\">",
          "\t<basefont size=2>",
          "</HEAD>",
          "<FRAMESET ROWS=\"60,*\" FRAMEBORDER=0 BORDER= 0>",
          "<FRAME NAME=\"title\" SRC=\"title.html\" SCROLLING=\"no\">",
          "<FRAME NAME=\"data\"  SRC=\"data.html\" SCROLLING=\"\">",
          "</FRAMESET>"};
}

Lines TitlePage(PageWriter writer) {
  Lines lines = {kDocType, "<HTML> <HEAD>", kStyleLink};
  // Only the browser's title page names its code page in a meta tag; the main window's version
  // leaves it out.
  if (writer == PageWriter::Browser) lines.push_back(kContentType);
  const Lines rest = {
      "<basefont size=2>",
      "</HEAD>",
      "<BODY><table>",
      "<tr>",
      "<th width=\"100%\" bgcolor=\"purple\" align=\"center\"><font color=\"yellow\" size=\"+2\"><b>Префиксы</b></font></th>",
      "<td>&nbsp;</td>",
      "<td><form><input type=\"button\" value=\"Вернуться\" onclick=\"history.go(-1)\"></form></td>",
      "</tr>",
      "<!--",
      "<script type=\"text/javascript\">",
      "if (document.referrer) document.write('<a href=\"' + document.referrer + '\">Go Back</a>');",
      "</script> -->",
      "</table>",
      "</BODY> </HTML>"};
  // The fixed body follows the optional content-type line.
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// ---- data.html ----------------------------------------------------------------------------

// A table row: its cells, one a line; "<tr>" opens the row on a line of its own.
void AddRow(Lines& out, const std::vector<std::string>& cells, const char* cell = "td") {
  out.push_back("<tr>");
  for (size_t i = 0; i < cells.size(); ++i) {
    // A cell that already starts with "<t", such as a Header or a right-aligned td, is kept as
    // written, so header cells are not wrapped again. Any other text is wrapped in the given tag.
    std::string line = cells[i].rfind("<t", 0) == 0 ? cells[i] : "<" + std::string(cell) + ">" + cells[i] + "</" + cell + ">";
    // The last cell carries the row's closing tag on its own line.
    if (i + 1 == cells.size()) line += "</tr>";
    out.push_back(line);
  }
}

void BeginSection(Lines& out, const char* heading) {
  // Writes the heading paragraph, then opens a bordered table that the caller must close with
  // "</table>".
  out.push_back(std::string("<p><font color=\"blue\" size=\"+3\">") + heading + "</font></p>");
  out.push_back("<table border=1 cellspacing=0 cellpadding=3>");
}

std::string Power(const char* base, int exponent) {
  // For example, Power("2", 20) gives 2<sup>20</sup>.
  return std::string(base) + "<sup>" + std::to_string(exponent) + "</sup>";
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Puts a blank before each digit whose remaining count is a multiple of three. "1048576" has 7
    // digits, so blanks go before indexes 1 and 4, giving "1 048 576".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::string Header(const char* text, const char* span = "") {
  // `span` is pasted raw into the tag, so it must begin with a blank, as in " rowspan=2".
  return std::string("<th bgcolor=\"silver\"") + span + ">" + text + "</th>";
}

struct ByteUnit {
  // `anchor` matches the anchor of the kMultiples row that emits <a name>, so the kilo..yotta
  // links in the byte table resolve.
  const char *prefix, *anchor, *name, *ruShort, *ruLong, *intShort, *intLong;
};
// The index n is the power of 1024, and entry 0 is the plain byte with no prefix or anchor. The
// nine entries match the loop bounds that read them.
const ByteUnit kByteUnits[] = {
    {"", "", "байт", "Б", "байт", "B", "byte"},
    {"кило", "kilo", "килобайт", "КБ", "Кбайт", "KB", "Kbyte"},
    {"мега", "mega", "мегабайт", "МБ", "Мбайт", "MB", "Mbyte"},
    {"гига", "giga", "гигабайт", "ГБ", "Гбайт", "GB", "Gbyte"},
    {"тера", "tera", "терабайт", "ТБ", "Тбайт", "TB", "Tbyte"},
    {"пета", "peta", "петабайт", "ПБ", "Пбайт", "PB", "Pbyte"},
    {"экса", "exa", "эксабайт", "ЭБ", "Эбайт", "EB", "Ebyte"},
    {"зетта", "zetta", "зеттабайт", "ЗБ", "Збайт", "ZB", "Zbyte"},
    {"иотта", "yotta", "иоттабайт", "ИБ", "Ибайт", "YB", "Ybyte"},
};

void InformationSection(Lines& out) {
  BeginSection(out, "Префиксы для количества информации");
  // Two header rows: the first spans two rows or two columns per group, and the second fills in
  // the sub-columns of the colspan groups.
  AddRow(out, {Header("Приставки <a href=\"#si\">СИ</a>", " rowspan=2"), Header("Название", " rowspan=2"),
               Header("Русские обозначения", " colspan=2"), Header("Международные обозначения", " colspan=2"),
               Header("Степень", " colspan=2"), Header("Значение в байтах", " rowspan=2")});
  AddRow(out, {Header("кратко"), Header("полно"), Header("кратко"), Header("полно"), Header("1024"), Header("2")});
  for (int n = 0; n < 9; ++n) {
    const ByteUnit& u = kByteUnits[n];
    // The first row has no prefix, so it gets a blank cell instead of a link.
    const std::string prefix = n == 0 ? "&nbsp;" : std::string("<a href=\"#") + u.anchor + "\">" + u.prefix + "</a>";
    // Each row shows 1024^n, 2^(10n) and the exact value. For n = 3 that is 1024<sup>3</sup>,
    // 2<sup>30</sup> and 1 073 741 824.
    AddRow(out, {prefix, u.name, u.ruShort, u.ruLong, u.intShort, u.intLong, Power("1024", n), Power("2", 10 * n),
                 "<td align=\"right\">" + PowerOf1024Text(n) + "</td>"});
  }
  out.push_back("</table>");
}

void DecimalUseSection(Lines& out) {
  BeginSection(out, "Употребление десятичных приставок");
  AddRow(out, {Header("Приставка"), Header("Двоичное значение"), Header("Десятичное значение"),
               Header("Погрешность, %")});
  // Starts at 1, because for n = 0 the binary and decimal values are equal.
  for (int n = 1; n < 9; ++n) {
    // 10^(3n) written as "1" followed by 3n zeros: n = 2 gives "1000000", shown as "1 000 000".
    const std::string decimal = "1" + std::string(static_cast<size_t>(3 * n), '0');
    AddRow(out, {kByteUnits[n].prefix, Power("2", 10 * n) + " = " + PowerOf1024Text(n),
                 Power("10", 3 * n) + " = " + Grouped(decimal), "<td align=\"right\">" + DecimalPrefixError(n) + "</td>"});
  }
  out.push_back("</table>");
}

// `exponent` is the power of ten. The Russian fields are empty where there is no Russian form, and
// `anchor` is set only for prefixes linked from the byte table.
struct Prefix {
  int exponent;
  const char *ru, *intl, *ruSymbol, *intSymbol, *anchor;
};
// Rows above 10^24 have empty Russian columns, which CellText shows as &nbsp;.
const Prefix kMultiples[] = {
    {1, "дека", "deca", "да", "da", ""},        {2, "гекто", "hecto", "г", "h", ""},
    {3, "кило", "kilo", "к", "k", "kilo"},      {6, "мега", "mega", "М", "M", "mega"},
    {9, "гига", "giga", "Г", "G", "giga"},      {12, "тера", "tera", "Т", "T", "tera"},
    {15, "пета", "peta", "П", "P", "peta"},     {18, "экса", "exa", "Э", "E", "exa"},
    {21, "зетта", "zetta", "З", "Z", "zetta"},  {24, "иотта", "yotta", "И", "Y", "yotta"},
    {27, "", "xenna", "", "X", ""},            {30, "", "weka", "", "W", ""},
    {33, "", "vunda", "", "V", ""},            {36, "", "uda", "", "U", ""},
    {39, "", "treda", "", "TD", ""},           {42, "", "sorta", "", "S", ""},
    {45, "", "rinta", "", "R", ""},            {48, "", "quexa", "", "Q", ""},
    {51, "", "pepta", "", "PP", ""},           {54, "", "ocha", "", "O", ""},
    {57, "", "nena", "", "N", ""},             {60, "", "minga", "", "MI", ""},
    {63, "", "lima", "", "L", ""},
};
const Prefix kSubmultiples[] = {
    {-1, "деци", "deci", "д", "d", ""},        {-2, "санти", "centi", "с", "c", ""},
    {-3, "милли", "milli", "м", "m", ""},      {-6, "микро", "micro", "мк", "µ", ""},
    {-9, "нано", "nano", "н", "n", ""},        {-12, "пико", "pico", "п", "p", ""},
    {-15, "фемто", "femto", "ф", "f", ""},     {-18, "атто", "atto", "а", "a", ""},
    {-21, "зепто", "zepto", "з", "z", ""},     {-24, "иокто", "yocto", "и", "y", ""},
    {-27, "", "xenno", "", "x", ""},          {-30, "", "wekto", "", "w", ""},
    {-33, "", "vunkto", "", "v", ""},         {-36, "", "unto", "", "u", ""},
    {-39, "", "trekto", "", "td", ""},        {-42, "", "sotro", "", "s", ""},
    {-45, "", "rimto", "", "r", ""},          {-48, "", "quekto", "", "q", ""},
    {-51, "", "pekro", "", "pk", ""},         {-54, "", "otro", "", "o", ""},
    {-57, "", "nekto", "", "nk", ""},         {-60, "", "mikto", "", "mi", ""},
    {-63, "", "lunto", "", "l", ""},
};

// An empty string becomes a non-breaking space, so the table cell is never empty.
std::string CellText(const char* text) { return *text ? text : "&nbsp;"; }

template <size_t N>
void PrefixSection(Lines& out, const char* heading, const Prefix (&rows)[N]) {
  BeginSection(out, heading);
  AddRow(out, {Header("Множитель", " rowspan=2"), Header("Приставка", " colspan=2"), Header("Обозначение", " colspan=2")});
  AddRow(out, {Header("русская"), Header("международная"), Header("русское"), Header("международное")});
  for (const Prefix& p : rows) {
    std::string factor = Power("10", p.exponent);
    // The named anchor goes in front of the factor, so links such as "#kilo" from the byte table
    // jump to this row.
    if (*p.anchor) factor = std::string("<a name=\"") + p.anchor + "\"></a>" + factor;
    AddRow(out, {factor, CellText(p.ru), p.intl, CellText(p.ruSymbol), p.intSymbol});
  }
  out.push_back("</table>");
}

Lines DataPage() {
  // Unlike the browser's title page, the data page's head has no content-type meta tag.
  Lines out = {kDocType, "<HTML> <HEAD>", std::string("\t") + kStyleLink, "\t<basefont size=2>", "</HEAD>", "<BODY>"};
  InformationSection(out);
  DecimalUseSection(out);
  PrefixSection(out, "Приставки для кратных единиц", kMultiples);
  PrefixSection(out, "Приставки для дольных единиц", kSubmultiples);
  // The target of the "#si" link in the byte table's header.
  out.push_back("<hr><p><a name=\"si\"></a><b>СИ</b> - Международная система единиц (рус.)<br>");
  out.push_back("<b>SI</b> - Le Syst&egrave;me International d’Unit&egrave;s (фр.)</p>");
  out.push_back("</BODY> </HTML>");
  return out;
}

// Decimal digits times a small factor.
std::string MultiplyDecimal(const std::string& digits, unsigned factor) {
  // Multiplies digit by digit from the last, carrying left, and prepends any leftover carry. For
  // "1024" × 1024 the digits become 6, 7, 5, 8 with a carry of 104, whose digits are prepended to
  // give "1048576".
  std::string out = digits;
  unsigned carry = 0;
  for (size_t i = out.size(); i-- > 0;) {
    const unsigned value = static_cast<unsigned>(out[i] - '0') * factor + carry;
    out[i] = static_cast<char>('0' + value % 10);
    carry = value / 10;
  }
  while (carry) {
    out.insert(out.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  return out;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, which is then relative to the working directory.
  // Otherwise a slash is added unless the folder already ends in '/' or '\\'.
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

}  // namespace

std::vector<PageFile> PrefixPages(PageWriter writer) {
  // WritePageSet writes the files in this order, and a failure stops every file after it.
  return {{"anchor.css", StyleSheet()}, {"index.html", FramesetPage()}, {"data.html", DataPage()},
          {"title.html", TitlePage(writer)}};
}

std::string PageFileBytes(const PageFile& file) {
  std::string bytes;
  for (const std::string& line : file.lines) {
    bytes += text::Utf8ToAnsi(line);
    // Every line gets CR LF, the last one included.
    bytes += "\r\n";
  }
  return bytes;
}

std::string DecimalPrefixError(int n) {
  // 1024^n / 1000^n = 1.024^n; the error is small enough for a double to carry it exactly
  // to the second decimal.
  const double percent = (std::pow(1.024, n) - 1.0) * 100.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", percent);
  std::string out = text;
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

std::string PowerOf1024Text(int n) {
  std::string digits = "1";
  // Multiplies n times starting from "1"; n ≤ 0 gives "1".
  for (int i = 0; i < n; ++i) digits = MultiplyDecimal(digits, 1024);
  return Grouped(digits);
}

PageWriteResult WritePageSet(const std::string& folder, PageWriter writer) {
  PageWriteResult result;
  for (const PageFile& file : PrefixPages(writer)) {
    const std::string path = JoinPath(folder, file.name);
    // The browser writer keeps files that already exist; the main window overwrites them.
    if (writer == PageWriter::Browser && FileExists(path)) {
      result.kept.push_back(file.name);
      continue;
    }
    if (!WriteFileBytes(path, PageFileBytes(file))) {
      // Stops at the first failure. Later files are neither written nor listed, so `written` names
      // only the files before it.
      result.failed = file.name;
      break;
    }
    result.written.push_back(file.name);
  }
  return result;
}

}  // namespace zelt::viewers
