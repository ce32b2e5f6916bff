// Document properties of a Rich Text file: its information group ("{\info") and user
// properties ("{\*\userprops"). Texts stay the bytes the file holds (RTF is single-byte text,
// shown through code page 1251); only "\'hh" escapes are decoded. Month names and the yes/no
// texts are in the interface language at reading time. Files are only read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Language.h"

namespace zelt::devaids {

// Indices of the information item table; 0 is the group head, 23 a user property.
enum RtfInfoItem : int {
  kRtfInfoHead = 0, kRtfAuthor = 1, kRtfBackupTime = 2, kRtfCategory = 3, kRtfCompany = 4,
  kRtfCreated = 5, kRtfComments = 6, kRtfEditMinutes = 7, kRtfId = 8, kRtfHyperlinkBase = 9,
  kRtfKeywords = 10, kRtfManager = 11, kRtfCharsWithSpaces = 12, kRtfChars = 13, kRtfPages = 14,
  kRtfWords = 15, kRtfOperator = 16, kRtfPrinted = 17, kRtfRevised = 18, kRtfSubject = 19,
  kRtfTitle = 20, kRtfInternalVersion = 21, kRtfVersion = 22, kRtfUserProperty = 23,
};
inline constexpr int kRtfInfoItemCount = 24;

enum class RtfItemClass { kHead, kText, kDate, kNumber, kUserProperties };
const char* RtfInfoKeyword(int index);  // "{\author " ...; empty outside 0..23
RtfItemClass RtfInfoClass(int index);

// 0 two-digit month number, 1 short month name, 2 month name in the genitive.
enum RtfMonthStyle : uint8_t { rmsNumber = 0, rmsShortName = 1, rmsName = 2 };
// The order of day, month and year in the user's short date format.
enum class DateOrder { kMonthDayYear, kYearMonthDay, kDayMonthYear };

struct RtfInfoEntry {
  std::string text;  // user properties: name, TAB, value
  int index;
};

struct RtfInformation {
  bool found = false;           // something was stored
  std::vector<RtfInfoEntry> list;  // in file order
  uint32_t items = 0;           // bit n: item n stored; bit 23: a user property
  // The first entry of an index, or nullptr.
  const std::string* First(int index) const;
  bool HasUserProperties() const { return (items >> kRtfUserProperty) & 1; }
};

struct RtfReadOptions {
  RtfMonthStyle monthStyle = rmsShortName;
  DateOrder order = DateOrder::kDayMonthYear;
};

// Offset of the first occurrence of `needle` in the file, read in windows of `window` bytes
// (a hit across a window border is found), or -1 when absent or the file cannot be read.
int64_t FindStringInFile(const std::string& path, const std::string& needle, size_t window);

// Reads up to `readSize` bytes from `startOffset` and takes the properties from them; -1 as
// start offset gives nothing.
RtfInformation RE_GetRtfInformation(const std::string& path, int64_t startOffset, const RtfReadOptions& options,
                                    size_t readSize);
// The same on bytes already read (they hold "{\info" somewhere).
RtfInformation RtfInformationFromBytes(std::string_view bytes, const RtfReadOptions& options);

// Display name of items 1..22 in the language (UTF-8); empty otherwise.
std::string RE_RtfInfoGroupName(int index, tZeltParam_Language language);
// "\yr2005\mo3\dy7\hr9\min5" -> "07 Mar 2005, 09:05" (day-month-year, short names). Month
// names are in code page 1251 like the rest of the list.
std::string RE_RtfTime2Standard(std::string_view body, const RtfReadOptions& options);
// Every "\'hh" becomes the byte hh; an escape without two hexadecimal digits stays as it is.
std::string RE_RtfChar2Standard(std::string_view text);

}  // namespace zelt::devaids
