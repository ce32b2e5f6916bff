/*
 * Holds the program-wide interface language and the system script in file-local globals, with a
 * map of numbered listeners called when the language changes. Tr reads the language when it is
 * called, so texts follow the latest switch. The other functions are pure mappings from code pages
 * and keyboard language identifiers to the enums, and from the chosen language and script to a
 * display language.
 */
#include "ui/Language.h"

#include <map>

namespace zelt {
namespace {

tZeltParam_Language g_language = zplEnglish;
tWindowsCodePage g_script = wcpEnglish;
// A function-local static is built on first use, so adding a listener works even from other files'
// static initialisers.
std::map<int, LanguageListener>& Listeners() {
  static std::map<int, LanguageListener> listeners;
  return listeners;
}
// Listener identifiers start at 1 and are never reused, so a stale identifier cannot remove a
// newer listener.
int g_nextListener = 1;

}  // namespace

tZeltParam_Language InterfaceLanguage() { return g_language; }

void SetInterfaceLanguage(tZeltParam_Language language) {
  // Any value other than the two known languages is stored as English.
  if (language != zplEnglish && language != zplRussian) language = zplEnglish;
  if (language == g_language) return;
  g_language = language;
  // Copy first: a listener may remove itself (a window closing on a language switch).
  const auto listeners = Listeners();
  for (const auto& [id, listener] : listeners)
    if (Listeners().count(id)) listener();
}

std::string Tr(const TextPair& pair) { return pair[g_language]; }

int AddLanguageListener(LanguageListener listener) {
  const int id = g_nextListener++;
  Listeners()[id] = std::move(listener);
  return id;
}

void RemoveLanguageListener(int id) { Listeners().erase(id); }

tWindowsCodePage ScriptKindFromCodePages(unsigned ansiCodePage, unsigned oemCodePage) {
  // The ANSI code page wins over the OEM one: ANSI 1252 with OEM 866 gives Russian, but ANSI 1255
  // with OEM 866 gives Hebrew.
  if (ansiCodePage == 1251) return wcpRussian;
  if (ansiCodePage == 1255) return wcpHebrew;
  if (oemCodePage == 855 || oemCodePage == 866) return wcpRussian;
  if (oemCodePage == 862) return wcpHebrew;
  return wcpEnglish;
}

tZeltParam_Language DisplayLanguageFor(tZeltParam_Language chosen, tWindowsCodePage script) {
  return script == wcpRussian ? chosen : zplEnglish;
}

void SetSystemScriptKind(tWindowsCodePage script) { g_script = script; }
tWindowsCodePage SystemScriptKind() { return g_script; }
tZeltParam_Language DisplayLanguage() { return DisplayLanguageFor(g_language, g_script); }

tEngRusHeb_Language KeyboardLanguageOf(uint16_t languageId) {
  switch (languageId) {
    case 1033: return herEnglish;
    case 1049: return herRussian;
    case 1037: return herHebrew;
    default: return herNone;
  }
}

uint8_t InstalledLayoutsMask(const uint16_t* languageIds, size_t count) {
  uint8_t mask = 0;
  // With 12 identifiers, only the first 10 are examined.
  if (count > 10) count = 10;
  for (size_t i = 0; i < count; ++i) {
    switch (KeyboardLanguageOf(languageIds[i])) {
      case herEnglish: mask |= 1; break;
      case herRussian: mask |= 2; break;
      case herHebrew: mask |= 4; break;
      // Every unrecognised identifier sets bit 3, value 8.
      default: mask |= 8; break;
    }
  }
  return mask;
}

const char* LayoutLabel(uint16_t languageId) {
  switch (KeyboardLanguageOf(languageId)) {
    case herEnglish: return "EN";
    case herRussian: return "RU";
    case herHebrew: return "HE";
    default: return "??";
  }
}

}  // namespace zelt
