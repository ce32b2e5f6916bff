// The settings that survive a restart, their defaults, encodings and clamps, and the one
// interface through which they are read and written (sections "Parameters", "Image Params"
// and "XML" of the settings file beside the executable).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/IniFile.h"
#include "ui/Language.h"

namespace zelt {

// The 16 standard colours, in the order of their names in the text tables.
enum tWinStdColors : uint8_t {
  _wscBlack, _wscMaroon, _wscGreen, _wscOlive, _wscNavy, _wscPurple, _wscTeal, _wscGray,
  _wscSilver, _wscRed, _wscLime, _wscYellow, _wscBlue, _wscFuchsia, _wscAqua, _wscWhite
};

enum tFontStyleCode : uint8_t { _fsRegular = 0, _fsItalic = 1, _fsBold = 2, _fsBoldItalic = 3 };

// A text element's look; stored as one byte, style * 16 + colour.
struct TextStyle {
  uint8_t style = _fsRegular;  // tFontStyleCode
  uint8_t color = _wscBlack;   // tWinStdColors
  uint8_t Byte() const { return static_cast<uint8_t>(style * 16 + color); }
  static std::optional<TextStyle> FromByte(uint8_t b);  // nullopt for a style above 3
  bool operator==(const TextStyle& o) const { return style == o.style && color == o.color; }
  bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

// Elements of the form-text and type-information displays.
constexpr size_t kFontElementCount = 9;
using FontParameters = std::array<TextStyle, kFontElementCount>;
extern const TextPair kFontElementNames[kFontElementCount];
extern const TextPair kFontStyleNames[4];
FontParameters DefaultFontParameters();

// The XML viewer's six element kinds (tXML_ElementType order), size and indentation.
constexpr size_t kXmlElementCount = 6;
struct XmlViewerSettings {
  std::string font = "Courier New";
  std::array<TextStyle, kXmlElementCount> styles = DefaultStyles();
  uint8_t fontSize = 10;
  uint8_t indent = 1;  // 0 two blanks, 1 three, 2 five, 3 one TAB
  static std::array<TextStyle, kXmlElementCount> DefaultStyles();
};
extern const uint8_t kXmlFontSizes[16];

struct ImageSettings {
  bool gifColor = true;
  uint32_t jpgQuality = 100;  // 0..100
  uint32_t pngLevel = 6;      // 0..9
  bool pngColor = true;
};

struct GeneralSettings {
  tZeltParam_Language language = zplEnglish;
  bool runOne = true;
  bool beep = true;
  bool line = true;  // shade alternate rows of the report list
};

// Binary values: two upper-case hex digits per byte. Decoding gives nullopt for a wrong
// length or any non-hex character, so callers fall back to their defaults.
std::string HexEncode(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> HexDecode(const std::string& text, size_t expectedBytes);

// Reads and writes the settings through a store. Reads never fail: anything missing,
// malformed or out of range gives the documented default. A failed write leaves the
// in-memory values as chosen; WriteFailed() is true until the failure is taken for reporting.
class Settings {
 public:
  explicit Settings(SettingsStore& store) : store_(store) {}

  GeneralSettings ReadGeneral();
  void WriteLanguage(tZeltParam_Language language);
  void WriteSwitches(const GeneralSettings& s);

  FontParameters ReadFontParameters();
  void WriteFontParameters(const FontParameters& p);

  ImageSettings ReadImage();
  void WriteImage(const ImageSettings& s);

  XmlViewerSettings ReadXml();
  void WriteXml(const XmlViewerSettings& s);

  // Raw access for other windows' own keys.
  bool ReadBool(const char* section, const char* key, bool fallback);
  std::string ReadString(const char* section, const char* key, const std::string& fallback = std::string());
  std::optional<uint32_t> ReadUnsigned(const char* section, const char* key);
  std::optional<std::vector<uint8_t>> ReadBinary(const char* section, const char* key,
                                                 size_t length);
  void WriteString(const char* section, const char* key, const std::string& value);
  void WriteBinary(const char* section, const char* key, const std::vector<uint8_t>& bytes);

  // True once after the first failed write of the run (so it is reported once, not per key).
  bool TakeWriteFailure();

 private:
  SettingsStore& store_;
  bool failed_ = false;
  bool reported_ = false;
};

// Section and key names.
namespace ini {
constexpr const char* kParameters = "Parameters";
constexpr const char* kImageParams = "Image Params";
constexpr const char* kXml = "XML";
}  // namespace ini

}  // namespace zelt
