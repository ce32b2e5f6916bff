// The HTML report of a text search: one line of code page 1251 HTML.
#pragma once
#include <string>
#include <vector>

#include "search/TextInFile.h"

namespace zelt::search {

struct TextSearchReport {
  bool russian = false;
  std::string author;       // UTF-8, the Author meta element
  std::string searchText;   // UTF-8: what was typed (hex digits in byte mode)
  bool hexMode = false;
  std::string fileName;     // UTF-8
  bool textFile = true;
  std::vector<HitRow> rows; // line texts are the file's own bytes (code page 1251)
  std::string elapsed;      // UTF-8, the duration in words
};

// Every text put into the page is escaped (&, <, >, "); UTF-8 texts are converted to code page
// 1251, characters it lacks become numeric references.
std::string BuildTextSearchHtml(const TextSearchReport& report);

// The list lines after the hits: a blank one and "Elapsed time: ...". UTF-8.
std::string ElapsedLine(bool russian, const std::string& elapsed);

}  // namespace zelt::search
