// The find parameters shared by the whole family of find dialogs: each dialog reads them
// when it is configured and writes them when the user presses Find.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zelt::viewers {

enum FindDirection : uint8_t { fdDown = 0, fdUp = 1, fdFromBeginning = 2, fdInSelection = 3 };

// Option bits.
enum : uint8_t { foWholeWord = 1 << 0, foMatchCase = 1 << 1, foHexString = 1 << 2 };

// Rich-edit find flags written by the full member (the system's FR_WHOLEWORD, FR_MATCHCASE).
enum : int { kRichWholeWord = 2, kRichMatchCase = 4 };

// Controls addressed by the hidden and disabled masks (bit numbers).
enum FindControl : int {
  fcDown = 0,
  fcUp = 1,
  fcFromBeginning = 2,
  fcInSelection = 3,
  fcWholeWord = 4,
  fcMatchCase = 5,
  fcHexString = 6,
  fcDirectionGroup = 7,  // hidden mask only
};
// Help is the odd one out: bit 8 of the hidden mask SHOWS it, bit 7 of the disabled mask
// ENABLES it.
enum : uint16_t { kShowHelpBit = 1 << 8 };
enum : uint8_t { kEnableHelpBit = 1 << 7 };

// Dialog position beside its owner.
enum FindPosition : uint8_t { fpDefault = 0, fpLeft = 1, fpRight = 2 };

constexpr size_t kMaxSearchTextLength = 255;

struct FindParams {
  std::wstring text;               // at most 255 characters
  uint8_t direction = fdDown;
  uint8_t options = 0;
  int richEditFlags = 0;
  uint16_t hiddenMask = 0;
  uint8_t disabledMask = 0;
  uint8_t position = fpDefault;
  bool searchRequested = false;
  std::function<void()> notification;  // called by non-modal members after Find and on close

  bool Hidden(FindControl c) const { return (hiddenMask >> c) & 1; }
  bool Disabled(FindControl c) const { return c < fcDirectionGroup && ((disabledMask >> c) & 1); }
  bool HelpVisible() const { return (hiddenMask & kShowHelpBit) != 0; }
  bool HelpEnabled() const { return (disabledMask & kEnableHelpBit) != 0; }
  bool Has(uint8_t option) const { return (options & option) != 0; }

  // Stores the text as the dialogs do: cut to 255 characters.
  void SetText(const std::wstring& value) { text = value.substr(0, kMaxSearchTextLength); }
  // The rich-edit flags matching the whole-word and case options.
  static int RichFlagsFor(uint8_t options) {
    return ((options & foWholeWord) ? kRichWholeWord : 0) |
           ((options & foMatchCase) ? kRichMatchCase : 0);
  }
};

// The one program-wide record.
FindParams& SharedFindParams();

// The find-options message the main window shows after its find dialog was used (UTF-8):
// the search text, the options set, and the direction.
std::string FindOptionsMessage(const FindParams& params);

// Text with leading and trailing blanks removed (the Find buttons refuse an empty result).
std::wstring TrimBlanks(const std::wstring& text);

}  // namespace zelt::viewers
