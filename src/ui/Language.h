// The interface language and translatable text pairs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zelt {

enum tZeltParam_Language : uint8_t { zplEnglish = 0, zplRussian = 1 };

// The system's script, from its code pages; decides the display language.
enum tWindowsCodePage : uint8_t { wcpEnglish = 0, wcpRussian = 1, wcpHebrew = 2, wcpOther = 3 };

// Keyboard-layout language.
enum tEngRusHeb_Language : uint8_t { herEnglish = 0, herRussian = 1, herHebrew = 2, herNone = 3 };

// Every translatable text exists in English and Russian (UTF-8 in the source).
struct TextPair {
  const char* en;
  const char* ru;
  const char* operator[](tZeltParam_Language lang) const {
    const char* s = lang == zplRussian ? ru : en;
    return s ? s : "";
  }
};

// The one program-wide interface language. Every text lookup reads it when the text is applied.
tZeltParam_Language InterfaceLanguage();
// Sets the language, recomputes the display language and tells every listener (open windows).
// Setting the current language again does nothing and notifies nobody.
void SetInterfaceLanguage(tZeltParam_Language language);
// The text of `pair` in the interface language.
std::string Tr(const TextPair& pair);

// Listeners are called after every change of the interface language.
using LanguageListener = std::function<void()>;
int AddLanguageListener(LanguageListener listener);
void RemoveLanguageListener(int id);

// Script kind: ANSI 1251 → Cyrillic, 1255 → Hebrew; else OEM 855/866 → Cyrillic, 862 → Hebrew;
// else English.
tWindowsCodePage ScriptKindFromCodePages(unsigned ansiCodePage, unsigned oemCodePage);
// The language of texts Windows draws itself: the interface language on a Cyrillic system,
// English elsewhere.
tZeltParam_Language DisplayLanguageFor(tZeltParam_Language chosen, tWindowsCodePage script);
// The system script kind is given once at start (the Win32 side reads the code pages).
void SetSystemScriptKind(tWindowsCodePage script);
tWindowsCodePage SystemScriptKind();
tZeltParam_Language DisplayLanguage();

// Keyboard layout language identifier (low 16 bits of a layout) → English/Russian/Hebrew/none.
tEngRusHeb_Language KeyboardLanguageOf(uint16_t languageId);
// Installed-layouts mask: bit 0 English (1033), bit 1 Russian (1049), bit 2 Hebrew (1037),
// bit 3 any other. At most 10 layouts are looked at.
uint8_t InstalledLayoutsMask(const uint16_t* languageIds, size_t count);
// The status-bar label of a layout: "EN", "RU", "HE" or "??".
const char* LayoutLabel(uint16_t languageId);

}  // namespace zelt
