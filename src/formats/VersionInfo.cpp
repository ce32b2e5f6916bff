/*
 * Reads the version resource of a PE image and turns it into the fields the viewer shows.
 * ReadBlock parses one node of the resource's tree: length, value length, type, a zero-ended
 * UTF-16 key and 4-byte padding. ForEachChild walks a node's children, and ParseVersionRecord uses
 * both to fill the fixed info, the string tables and the translation list. ReadVersionRecord finds
 * the data through the resource tree. ReadFileProperty and SummarizeVersion take strings from the
 * table named by the first translation and label the fixed fields. A bad length throws
 * DamagedData, which only ReadVersionRecord catches.
 */
#include "formats/VersionInfo.h"

#include <cctype>
#include <cstdio>

#include "base/Utf.h"
#include "formats/PeImage.h"
#include "formats/PeResource.h"

namespace zelt::formats {

// Index 2 is the file version and index 7 the product version, the slots SummarizeVersion presets
// from the fixed info.
const std::array<const char*, kVersionKeyCount> kVersionKeys = {
    "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
    "OriginalFilename", "ProductName", "ProductVersion", "Comments", "LegalTrademarks"};

// English and Russian labels, row for row in kVersionKeys order.
const char* const kVersionKeyLabels[kVersionKeyCount][2] = {
    {"Company", "Компания"},
    {"Description", "Описание"},
    {"File Version", "Версия файла"},
    {"Internal Name", "Внутреннее имя"},
    {"Copyright", "Авторское право"},
    {"Original File name", "Исходное имя файла"},
    {"Product Name", "Имя продукта"},
    {"Product Version", "Версия продукта"},
    {"Comments", "Комментарии"},
    {"Trademarks", "Товарные знаки"}};

// These are the same six flag bits that ReadFileProperty and SummarizeVersion test.
const std::array<FileFlagName, 6> kFileFlagNames = {{
    {0x01, {"Debug build", "Отладочная сборка"}},
    {0x02, {"Pre-Release", "Пре-Релиз"}},
    {0x04, {"Patched", "Исправленный"}},
    {0x08, {"Private build", "Частная сборка"}},
    {0x10, {"Info Inferred", "Предполагаемая информация"}},
    {0x20, {"Special build", "Специальная сборка"}},
}};

namespace {

// All offsets are absolute within the whole data, not relative to the block.
struct Block {
  std::string key;
  uint16_t valueLength = 0;
  uint16_t type = 0;
  uint64_t value = 0;     // offset of the value
  uint64_t children = 0;  // offset of the first child
  uint64_t end = 0;       // offset after the block
};

uint64_t Align4(uint64_t at) { return (at + 3) & ~uint64_t{3}; }

Block ReadBlock(ByteView data, uint64_t at, uint64_t limit) {
  Block b;
  const uint16_t length = data.U16(at);
  // limit is the parent's end, so a child claiming to run past its parent throws. A length under 6
  // cannot hold the three 16-bit fields.
  if (length < 6 || at + length > limit) throw DamagedData("version block length out of bounds");
  b.end = at + length;
  b.valueLength = data.U16(at + 2);
  b.type = data.U16(at + 4);
  const ByteView inside = data.Sub(0, b.end);  // the key may not run past its block
  uint64_t next = 0;
  b.key = Utf16ToUtf8(inside.Utf16z(at + 6, &next));
  b.value = Align4(next);
  // Type 1 marks text whose length counts 16-bit units, so it is doubled. Example: a root at 0
  // with a 15-character key ends the key at 38, so the value starts at 40, and a 52-byte binary
  // value puts the children at Align4(92) = 92.
  const uint64_t valueBytes = b.type == 1 ? uint64_t{b.valueLength} * 2 : b.valueLength;
  // The clamp keeps an overstated value length from starting the children outside the block.
  b.children = std::min(Align4(b.value + valueBytes), b.end);
  return b;
}

// Calls `visit` for each child block of `parent`.
template <class Visit>
void ForEachChild(ByteView data, const Block& parent, Visit visit) {
  // The loop stops when fewer than 6 bytes remain, since padding can leave a short tail. Each
  // sibling starts on a 4-byte boundary.
  for (uint64_t at = parent.children; at + 6 <= parent.end;) {
    const Block child = ReadBlock(data, at, parent.end);
    visit(child);
    at = Align4(child.end);
  }
}

// A string value: UTF-16 up to a zero unit or the end of its block, whatever the stored length
// says (writers disagree on whether it counts bytes or characters).
std::string StringValue(ByteView data, const Block& b) {
  std::u16string text;
  for (uint64_t at = b.value; at + 2 <= b.end; at += 2) {
    const char16_t unit = static_cast<char16_t>(data.U16(at));
    if (unit == 0) break;
    text += unit;
  }
  return Utf16ToUtf8(text);
}

std::string Upper(std::string text) {
  // ASCII case folding, used for the case-insensitive table key comparison.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const std::string* VersionStringTable::Find(const std::string& wanted) const {
  // A linear search returning the first value with exactly this key, case-sensitive.
  for (const auto& [key, value] : values)
    if (key == wanted) return &value;
  return nullptr;
}

const VersionStringTable* VersionRecord::Table(const std::string& wanted) const {
  for (const VersionStringTable& table : tables)
    if (Upper(table.key) == Upper(wanted)) return &table;
  return nullptr;
}

std::optional<VersionRecord> ParseVersionRecord(ByteView data) {
  // Under 6 bytes there is no block head; any other malformed block throws from ReadBlock.
  if (data.size() < 6) return std::nullopt;
  const Block root = ReadBlock(data, 0, data.size());
  if (root.key != "VS_VERSION_INFO") return std::nullopt;
  VersionRecord record;
  // The fixed part is read only when it is long enough, fully present and starts with the expected
  // signature. Otherwise hasFixed stays false, and the string tables are still read.
  if (root.valueLength >= 52 && data.Has(root.value, 52) && data.U32(root.value) == 0xFEEF04BDu) {
    const uint64_t v = root.value;
    FixedFileInfo& f = record.fixed;
    f.structVersion = data.U32(v + 4);
    f.fileVersionMS = data.U32(v + 8);
    f.fileVersionLS = data.U32(v + 12);
    f.productVersionMS = data.U32(v + 16);
    f.productVersionLS = data.U32(v + 20);
    f.flagsMask = data.U32(v + 24);
    f.flags = data.U32(v + 28);
    f.os = data.U32(v + 32);
    f.type = data.U32(v + 36);
    f.subtype = data.U32(v + 40);
    f.dateMS = data.U32(v + 44);
    f.dateLS = data.U32(v + 48);
    record.hasFixed = true;
  }
  // Only two child keys are used. StringFileInfo holds named tables of key/value strings, kept in
  // stored order, and VarFileInfo's Translation holds 32-bit entries.
  ForEachChild(data, root, [&](const Block& info) {
    if (info.key == "StringFileInfo") {
      ForEachChild(data, info, [&](const Block& table) {
        VersionStringTable strings;
        strings.key = table.key;
        ForEachChild(data, table, [&](const Block& value) {
          strings.values.emplace_back(value.key, StringValue(data, value));
        });
        record.tables.push_back(std::move(strings));
      });
    } else if (info.key == "VarFileInfo") {
      ForEachChild(data, info, [&](const Block& var) {
        if (var.key != "Translation") return;
        // Both the value length and the block end bound the list. The low half of each entry is
        // the language id that ReadFileProperty uses.
        const uint64_t end = std::min<uint64_t>(var.value + var.valueLength, var.end);
        for (uint64_t at = var.value; at + 4 <= end; at += 4) record.translations.push_back(data.U32(at));
      });
    }
  });
  return record;
}

std::optional<VersionRecord> ReadVersionRecord(const std::string& path) {
  tExeImage image;
  if (image.Open(path) != peOk) return std::nullopt;
  try {
    // DamagedData from the tree walk or from ParseVersionRecord ends in nullopt below.
    tResourceList* top = image.TopList();
    if (!top) return std::nullopt;
    for (size_t i = 0; i < top->Count(); ++i) {
      TResourceItem& type = top->Item(i);
      // Only an unnamed type entry with the version id is used, and the first one found decides
      // the result.
      if (type.HasName() || type.Id() != rtVersion || !type.SubList()) continue;
      tResourceList* names = type.SubList();
      if (names->Count() == 0) return std::nullopt;
      // Only the first name's first-language data is parsed.
      return ParseVersionRecord(names->Item(0).Data());
    }
  } catch (const DamagedData&) {
  }
  return std::nullopt;
}

std::string VersionText(uint32_t ms, uint32_t ls) {
  char text[48];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF);
  return text;
}

std::string TranslationKey(uint32_t translation) {
  char text[16];
  // Low half first, then high half, each as four upper-case hex digits: 0x04B00409 gives
  // "040904B0".
  std::snprintf(text, sizeof text, "%04X%04X", translation & 0xFFFF, translation >> 16);
  return text;
}

std::string LanguageName(uint16_t languageId) {
  static const struct {
    uint16_t id;
    const char* name;
  } kNames[] = {
      {0x0000, "Language Neutral"}, {0x0007, "German"}, {0x0009, "English"},
      {0x0019, "Russian"}, {0x0401, "Arabic (Saudi Arabia)"}, {0x0405, "Czech"},
      {0x0407, "German (Germany)"}, {0x0409, "English (United States)"}, {0x040A, "Spanish (Traditional Sort)"},
      {0x040C, "French (France)"}, {0x040D, "Hebrew"}, {0x0410, "Italian (Italy)"},
      {0x0411, "Japanese"}, {0x0412, "Korean"}, {0x0413, "Dutch (Netherlands)"},
      {0x0415, "Polish"}, {0x0416, "Portuguese (Brazil)"}, {0x0419, "Russian"},
      {0x041D, "Swedish"}, {0x0422, "Ukrainian"}, {0x0437, "Georgian"},
      {0x0800, "Process Default Language"}, {0x0804, "Chinese (Simplified)"},
      {0x0809, "English (United Kingdom)"}, {0x0C0A, "Spanish (Modern Sort)"},
  };
  // Matches on the whole id; an id not in the list gives "<unknown>".
  for (const auto& entry : kNames)
    if (entry.id == languageId) return entry.name;
  return "<unknown>";
}

std::string PropertyFileKind(uint32_t type, uint32_t subtype) {
  static const char* const kDrivers[] = {"Unknown", "Printer", "Keyboard", "Language", "Display",
                                         "Mouse", "Network", "System", "Installable", "Sound", "Comm"};
  static const char* const kFonts[] = {"Raster", "Vector", "TrueType"};
  switch (type) {
    case 2: return "Dynamic-Link Library";
    // Subtypes 0 to 10 index the eleven names directly; any larger subtype gives an empty string.
    case 3: return subtype <= 10 ? kDrivers[subtype] : "";
    case 4: return subtype >= 1 && subtype <= 3 ? kFonts[subtype - 1] : "Unknown";
    case 7: return "Static-Link Library";
    default: return "";
  }
}

std::string InformationFileKind(uint32_t type, uint32_t subtype, const std::string& fileName) {
  static const char* const kDrivers[] = {
      "Printer Driver", "Keyboard Driver", "Language Driver", "Display Driver", "Mouse Driver",
      "Network Driver", "System Driver", "Installable Driver", "Sound Driver", "Communications Driver"};
  static const char* const kFonts[] = {"Raster Font", "Vector Font", "TrueType Font"};
  switch (type) {
    case 1: return "Application";
    case 2: {
      // Type 2 counts as a library only when the name ends in .DLL, in any case.
      const bool dll = fileName.size() >= 4 && Upper(fileName.substr(fileName.size() - 4)) == ".DLL";
      return dll ? "Dynamic Link Library (DLL)" : "Application";
    }
    // Subtypes 1 to 10 map to the ten names; 0 and larger values give Unknown Driver.
    case 3: return subtype >= 1 && subtype <= 10 ? kDrivers[subtype - 1] : "Unknown Driver";
    case 4: return subtype >= 1 && subtype <= 3 ? kFonts[subtype - 1] : "Unknown Font";
    case 5: return "Virtual Defice Identifier";
    case 7: return "Static Link Library";
    default: return "Unknown File Type";
  }
}

namespace {

// The strings of the first translation's table; a value of one character or less (its
// terminating zero alone) counts as absent.
void ReadStrings(const VersionRecord& record, std::array<std::string, kVersionKeyCount>& strings,
                 int keyNumber) {
  // Both callers check that translations is not empty before calling this.
  const VersionStringTable* table = record.Table(TranslationKey(record.translations.front()));
  if (!table) return;
  for (int k = 0; k < kVersionKeyCount; ++k) {
    // keyNumber 0 reads every key; k + 1 reads only the key at index k.
    if (keyNumber != 0 && keyNumber != k + 1) continue;
    const std::string* value = table->Find(kVersionKeys[k]);
    // Only non-empty values overwrite, so a missing key leaves what the array held.
    if (value && !value->empty()) strings[k] = *value;
  }
}

}  // namespace

bool ReadFileProperty(const VersionRecord* record, tFileProperty& out, int keyNumber,
                      LanguageNameFn languageName) {
  // out is reset first and replaced only on success, so every false return leaves default values.
  out = tFileProperty();
  // Valid keys are 0, for the fixed info plus all strings, or 1 to kVersionKeyCount for a single
  // string.
  if (!record || keyNumber < 0 || keyNumber > kVersionKeyCount) return false;
  tFileProperty result;
  if (keyNumber == 0) {
    if (!record->hasFixed) return false;
    // The flags are read here without the flags mask, unlike in SummarizeVersion.
    const uint32_t flags = record->fixed.flags;
    result.debugBuild = (flags & 0x01) != 0;
    result.preRelease = (flags & 0x02) != 0;
    result.patched = (flags & 0x04) != 0;
    result.privateBuild = (flags & 0x08) != 0;
    result.infoInferred = (flags & 0x10) != 0;
    result.specialBuild = (flags & 0x20) != 0;
    result.fileKind = PropertyFileKind(record->fixed.type, record->fixed.subtype);
  }
  // With no translation there is no table to pick, so even key 0 fails after its flags are filled.
  if (record->translations.empty()) return false;
  result.languageId = static_cast<uint16_t>(record->translations.front() & 0xFFFF);
  if (keyNumber == 0) result.language = languageName(result.languageId);
  ReadStrings(*record, result.strings, keyNumber);
  out = result;
  return true;
}

bool GetFileProperty(const std::string& path, tFileProperty& out, int keyNumber,
                     LanguageNameFn languageName) {
  const std::optional<VersionRecord> record = ReadVersionRecord(path);
  // A file with no readable version resource gives a null record, which becomes false.
  return ReadFileProperty(record ? &*record : nullptr, out, keyNumber, languageName);
}

VersionSummary SummarizeVersion(const VersionRecord* record, const std::string& fileName,
                                bool russian, LanguageNameFn languageName) {
  VersionSummary s;
  // Without fixed info the summary stays empty with hasVersion false, even when string tables
  // exist.
  if (!record || !record->hasFixed) return s;
  const FixedFileInfo& f = record->fixed;
  s.hasVersion = true;
  s.structVersion = std::to_string(f.structVersion >> 16) + "." + std::to_string(f.structVersion & 0xFFFF);
  // The version numbers are presets; ReadStrings below overwrites them with non-empty table texts.
  s.strings[2] = VersionText(f.fileVersionMS, f.fileVersionLS);
  s.strings[7] = VersionText(f.productVersionMS, f.productVersionLS);
  // A flag counts only when it is set, valid in the mask and one of the six named bits.
  s.maskedFlags = f.flags & f.flagsMask & 0x3F;
  s.fileKind = InformationFileKind(f.type, f.subtype, fileName);
  // Without a translation, the fixed fields are still returned.
  if (record->translations.empty()) return s;
  s.languageId = static_cast<uint16_t>(record->translations.front() & 0xFFFF);
  s.language = languageName(s.languageId);
  // Only the exact text "<unknown>" from languageName is replaced by the neutral label.
  if (s.language == "<unknown>") s.language = russian ? "Язык Нейтральный" : "Language Neutral";
  ReadStrings(*record, s.strings, 0);
  return s;
}

}  // namespace zelt::formats
