/*
 * Builds the one-line HTML page of a text search. It writes a table of the search settings, then a
 * hits table with number, hexadecimal offset and, for text files, column and line, and ends with
 * an empty row. UTF-8 texts go through Html, which escapes them and then converts them to code
 * page 1251. Hit lines are only escaped, since they are already the file's own 1251 bytes.
 */
#include "search/TextSearchReport.h"

#include <cstdio>

#include "text/CodePages.h"

namespace zelt::search {
namespace {

// Works byte by byte, which also suits UTF-8 input: the four replaced characters are ASCII, and no
// byte of a multibyte UTF-8 sequence can equal one of them.
std::string EscapeAnsi(const std::string& ansi) {
  std::string out;
  for (char c : ansi) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// UTF-8 text for the page: escaped first, so the references made for missing characters
// are not escaped again.
std::string Html(const std::string& utf8) { return text::Utf8ToAnsiHtml(EscapeAnsi(utf8)); }

// Both literals are UTF-8, so the chosen one gets the same escaping and conversion as the user's
// texts.
std::string Pick(bool russian, const char* en, const char* ru) { return Html(russian ? ru : en); }

std::string InfoRow(const std::string& label, const std::string& value) {
  return "<TR vlign=top><TD><FONT COLOR=maroon><nobr>" + label + "</nobr></FONT></TD> <TD> &nbsp; </TD> <TD>" +
         value + "</TD></TR> ";
}

}  // namespace

// Left as UTF-8 for the result list, unlike the texts put into the page.
std::string ElapsedLine(bool russian, const std::string& elapsed) {
  return std::string(russian ? "Затраченное время" : "Elapsed time") + ": " + elapsed;
}

std::string BuildTextSearchHtml(const TextSearchReport& r) {
  const bool ru = r.russian;
  std::string h =
      "<HTML> <HEAD> <title>Search Text In File</title> <meta http-equiv=\"Content-Type\" "
      "content=\"text/html; charset=windows-1251\"> <meta name=\"Author\" content=\"" +
      Html(r.author) + "\"> </HEAD><BODY><TABLE> ";
  h += InfoRow(Pick(ru, "Search for text", "Поиск текста"), Html(r.searchText));
  h += InfoRow(Pick(ru, "Search type", "Тип поиска"),
               r.hexMode ? Pick(ru, "Hex", "Шестнадцатеричный") : Pick(ru, "Text", "Текст"));
  h += "<TR vlign=top><TD><FONT COLOR=maroon><nobr>" + Pick(ru, "Search in file", "Поиск в файле") +
       "</nobr></FONT></TD> <TD> &nbsp; </TD> <TD> " + Html(r.fileName) + " </TD></TR> </TABLE> <HR> ";
  h += "<TABLE><TR bgcolor=#FFCC00><TD><CENTER>&nbsp;NN&nbsp;</CENTER></TD><TD><CENTER>&nbsp;" +
       Pick(ru, "Offset", "Смещение") + "&nbsp;</CENTER></TD>";
  if (r.textFile)
    h += "<TD><CENTER>&nbsp;" + Pick(ru, "Position", "Позиция") + "&nbsp;</CENTER></TD><TD width=100%>&nbsp;" +
         Pick(ru, "Value of the string", "Значение строки") + "</TD></TR>";
  else
    h += "</TR>";
  // Appends one row of the hits table; the column and line cells are written only for text files,
  // matching the header row.
  auto row = [&](const std::string& number, const std::string& offset, const std::string& column,
                 const std::string& line) {
    h += "<TR vlign=top><TD><CENTER>" + number + "</CENTER></TD><TD><CENTER><FONT SIZE=+1><code>" + offset +
         "</code></FONT></CENTER></TD>";
    if (r.textFile) h += "<TD><CENTER>" + column + "</CENTER></TD><TD>" + line + "</TD>";
    h += "</TR>";
  };
  char buffer[32];
  for (const HitRow& hit : r.rows) {
    // At least eight hexadecimal digits: offset 6699 gives 00001A2B, and offsets past 0xFFFFFFFF
    // simply come out wider.
    std::snprintf(buffer, sizeof buffer, "%08llX", static_cast<unsigned long long>(hit.offset));
    const std::string offset = buffer;
    std::string column, line;
    if (hit.hasLine) {
      column = std::to_string(hit.line.column) + " ";
      line = EscapeAnsi(hit.line.text);
    }
    row(std::to_string(hit.number), offset, column, line);
  }
  row("", "", "", "");   // the blank line between the hits and the elapsed time
  h += "</TABLE></BODY></HTML>";
  return h;
}

}  // namespace zelt::search
