// What the text viewer reads and writes, apart from its window: the text test and decoding of
// a file, the first line to show, and the bytes a plain-text save writes.
#pragma once
#include <cstdint>
#include <string>

#include "text/TextEncoding.h"

namespace zelt::viewers {

// Larger files are not loaded (the control and a 32-bit program would run out of memory).
constexpr int64_t kMaxViewedTextBytes = 256ll << 20;

struct ViewerText {
  enum Status { Text, NotText, TooLarge } status = NotText;
  text::tBomTypeOfFile kind = text::btofUnknown;  // the encoding it was read in
  bool utf8Mark = false;
  std::u16string text;
};

// A file with a UTF-8 or UTF-16 LE byte-order mark is text; any other must pass the text-file
// test of its first 1024 bytes. Text is decoded by its mark, the UTF-8 test, or else as code
// page 1251.
ViewerText LoadViewerText(const std::string& path);

// Whether a requested first line (counted from 0) moves the view: line 0 and lines past the
// last one leave it at the top.
inline bool FirstLineApplies(int64_t line, int64_t lineCount) { return line > 0 && line < lineCount; }

// A save goes out as rich text when the chosen name ends in ".rtf" (any case).
bool SavesAsRichText(const std::string& path);

// The plain text of a save in the encoding the file was read in: code page 1251, UTF-8 with
// the mark it had, or UTF-16 LE with its mark. Line breaks are the caller's.
std::string PlainTextBytes(const std::u16string& text, text::tBomTypeOfFile kind, bool utf8Mark);

}  // namespace zelt::viewers
