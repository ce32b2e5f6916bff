// Version records (VS_VERSIONINFO) read from an executable's resources: the fixed part, the
// translations and every string table, plus the readers built on them and the two file-kind
// tables. Portable, so the console tool and the program give the same answers.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/ByteView.h"

namespace zelt::formats {

struct FixedFileInfo {
  uint32_t structVersion = 0;
  uint32_t fileVersionMS = 0, fileVersionLS = 0;
  uint32_t productVersionMS = 0, productVersionLS = 0;
  uint32_t flagsMask = 0, flags = 0;
  uint32_t os = 0, type = 0, subtype = 0;
  uint32_t dateMS = 0, dateLS = 0;
};

struct VersionStringTable {
  std::string key;  // "040904B0": language and code page as eight hexadecimal digits
  std::vector<std::pair<std::string, std::string>> values;  // key, value (UTF-8), as stored
  // The value under `key`, or null.
  const std::string* Find(const std::string& key) const;
};

struct VersionRecord {
  bool hasFixed = false;
  FixedFileInfo fixed;
  std::vector<uint32_t> translations;  // language in the low word, code page in the high word
  std::vector<VersionStringTable> tables;
  const VersionStringTable* Table(const std::string& key) const;
};

// Parses a version resource; nullopt when it is not one. Throws DamagedData on lengths that
// leave their block.
std::optional<VersionRecord> ParseVersionRecord(ByteView data);
// The first version resource of an executable, or nullopt (not a PE, no resource, damaged).
std::optional<VersionRecord> ReadVersionRecord(const std::string& path);

// The ten standard string keys, in the order every reader keeps them.
constexpr int kVersionKeyCount = 10;
extern const std::array<const char*, kVersionKeyCount> kVersionKeys;
// Labels of the keys in the DLL window: [key][0 English, 1 Russian].
extern const char* const kVersionKeyLabels[kVersionKeyCount][2];
// The six file flags (bit, English, Russian) in bit order.
struct FileFlagName {
  uint32_t bit;
  const char* text[2];
};
extern const std::array<FileFlagName, 6> kFileFlagNames;

// "%u.%u.%u.%u" of a pair of version double words.
std::string VersionText(uint32_t ms, uint32_t ls);
// "LLLLCCCC" of a translation, upper-case.
std::string TranslationKey(uint32_t translation);
// A name for a language identifier; "<unknown>" for ones not in the table.
std::string LanguageName(uint16_t languageId);

// The two file-kind tables: the property reader's and the information reader's.
std::string PropertyFileKind(uint32_t type, uint32_t subtype);
std::string InformationFileKind(uint32_t type, uint32_t subtype, const std::string& fileName);

struct tFileProperty {
  std::array<std::string, kVersionKeyCount> strings;
  std::string language;
  std::string fileKind;
  bool debugBuild = false, infoInferred = false, patched = false;
  bool preRelease = false, privateBuild = false, specialBuild = false;
  uint16_t languageId = 0;
};

// The property reader: key number 0 reads everything, 1 to 10 one string. Returns whether the
// record has a translation table; on false the record is left cleared.
using LanguageNameFn = std::string (*)(uint16_t);
bool ReadFileProperty(const VersionRecord* record, tFileProperty& out, int keyNumber,
                      LanguageNameFn languageName = LanguageName);
bool GetFileProperty(const std::string& path, tFileProperty& out, int keyNumber,
                     LanguageNameFn languageName = LanguageName);

// The version part of the information reader (the rest of tFileInformationEx asks the shell).
struct VersionSummary {
  bool hasVersion = false;
  std::string structVersion;   // "%u.%u"
  std::string fileKind;        // the information reader's table
  std::string language;        // "Language Neutral" for a language the system does not name
  uint16_t languageId = 0;
  uint32_t maskedFlags = 0;
  std::array<std::string, kVersionKeyCount> strings;  // 3 and 8 fall back to the fixed versions
};
VersionSummary SummarizeVersion(const VersionRecord* record, const std::string& fileName,
                                bool russian, LanguageNameFn languageName = LanguageName);

}  // namespace zelt::formats
