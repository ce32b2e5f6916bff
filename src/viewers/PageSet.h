// The reference pages of unit prefixes ("Префиксы") the program carries: a style sheet, a
// frameset page, its title page and the data page. Lines are kept in UTF-8; the files are
// written in code page 1251, each line ended by CR LF.
#pragma once
#include <string>
#include <vector>

namespace zelt::viewers {

// Who writes the set: the main window replaces every file at start; the web browser window
// writes only the files that are missing, and its title page also names its code page.
enum class PageWriter { MainWindow, Browser };

struct PageFile {
  std::string name;                // "anchor.css", "index.html", "data.html", "title.html"
  std::vector<std::string> lines;  // UTF-8
};

// The four files in writing order, as the writer puts them.
std::vector<PageFile> PrefixPages(PageWriter writer);

// The bytes of a file: its lines in code page 1251, each followed by CR LF.
std::string PageFileBytes(const PageFile& file);

// The relative error, in percent, of taking 10^(3n) for 1024^n, with two decimals and a decimal
// comma ("2,40" for n = 1).
std::string DecimalPrefixError(int n);

// 1024^n in decimal digits grouped by three with blanks ("1 048 576").
std::string PowerOf1024Text(int n);

struct PageWriteResult {
  std::vector<std::string> written;  // file names written, in order
  std::vector<std::string> kept;     // existing files the browser's writer left alone
  std::string failed;                // the first file that could not be written; empty when none
  bool ok() const { return failed.empty(); }
};

// Writes the set into `folder` (a folder path with or without a trailing separator) by the
// writer's rule. Stops at the first file it cannot write.
PageWriteResult WritePageSet(const std::string& folder, PageWriter writer);

}  // namespace zelt::viewers
