// The file properties report: the file-kind test, the Summary rows (executable, PIF, version
// record, AVI, MP3, ICO, CUR, BMP, JPEG, GIF, PNG) and the date-time text. Texts follow the
// interface language at the moment of the call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ByteView.h"
#include "formats/ZeltMp3.h"

namespace zelt::formats {

// File kinds 0 to 14: 0 other, 1 AVI, 2 MP3, 3 ICO, 4 CUR, 5 BMP, 6 JPG, 7 JPEG, 8 GIF, 9 PNG,
// 10 BAT, 11 PIF, 12 CMD, 13 COM, 14 EXE.
enum FilePropertyKind {
  fpkOther, fpkAvi, fpkMp3, fpkIco, fpkCur, fpkBmp, fpkJpg, fpkJpeg, fpkGif, fpkPng,
  fpkBat, fpkPif, fpkCmd, fpkCom, fpkExe
};
// The kind of the extension (any case, Cyrillic too) confirmed by the first bytes; `head`
// null when the file could not be opened (the extension's kind stands).
FilePropertyKind FileKindOf(const std::string& fileName, const std::string* head);

struct SummaryRow {
  std::string caption, value;
  bool heading = false;  // a group heading (purple bold)
  bool number = false;   // the value in the number style
};

class SummaryRows {
 public:
  // Skipped when the caption is not blank and the value is blank after trimming; a blank
  // caption with a blank value makes an empty separator row.
  void Add(const std::string& caption, const std::string& value);
  void AddHeading(const std::string& caption);
  void AddNumber(const std::string& caption, const std::string& value);
  void AddBlank() { Add("", ""); }
  const std::vector<SummaryRow>& Rows() const { return rows_; }

 private:
  std::vector<SummaryRow> rows_;
};

// Binary types of the system's query: 0 Win32 .. 6 Win64; kNoBinaryType when it failed.
constexpr int kNoBinaryType = -1;

struct PropertiesReport {
  FilePropertyKind kind = fpkOther;
  bool executable = false, version = false, media = false;
  std::vector<SummaryRow> rows;  // empty when no flag is set (no Summary page)
};

// Builds the report of `path`. `binaryType` comes from the system (kNoBinaryType where there
// is none); single-byte texts of MP3 and PIF files are read in `codePage`.
PropertiesReport BuildPropertiesReport(const std::string& path, int binaryType, Mp3CodePage codePage);

// The eleven version labels in the alphabetical order of the interface language, each with
// its index: 0..9 the version keys of kVersionKeys, 10 the language.
std::vector<std::pair<std::string, int>> SortedVersionLabels();

// "Monday, March 05, 2024" and, with the time, ", 14:03:09" after it.
struct DateTimeParts {
  int year = 0, month = 1, day = 1, dayOfWeek = 0;  // dayOfWeek 0 Sunday .. 6 Saturday
  int hour = 0, minute = 0, second = 0;
};
std::string FileDateTimeText(const DateTimeParts& time, bool withTime);

}  // namespace zelt::formats
