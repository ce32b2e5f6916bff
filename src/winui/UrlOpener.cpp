/*
 * Checks a target with WebTarget and hands the normalised address to ShellExecuteW's "open" verb.
 * A refused target or a shell failure is reported in an error prompt over the owner. MailTo builds
 * a mail link from the address, the subject and the application title, and goes through the same
 * path.
 */
#include "winui/UrlOpener.h"

#include <shellapi.h>

#include "base/Utf.h"
#include "ui/Language.h"
#include "ui/WebTarget.h"
#include "winui/App.h"
#include "winui/UserPrompt.h"

namespace zelt::winui {

bool OpenUrl(HWND owner, const std::string& target, ShellErrorText errorText) {
  const auto address = WebTarget(target);
  if (!address) {
    PromptText(owner, zmError,
               Utf8ToWide(Tr({"Not a web or e-mail address:", "Не адрес веб-страницы или электронной почты:"}) + "\r" +
                          target));
    return false;
  }
  const auto rc = reinterpret_cast<INT_PTR>(
      ShellExecuteW(owner, L"open", Utf8ToWide(*address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // A result above 32 is success; 32 or below is a failure code, which is given to errorText when
  // one is supplied and otherwise replaced by a generic message.
  if (rc > 32) return true;
  const std::string reason = errorText ? errorText(static_cast<int>(rc))
                                       : Tr({"The address could not be opened.", "Не удалось открыть адрес."});
  PromptText(owner, zmError, Utf8ToWide(reason + "\r" + *address));
  return false;
}

bool MailTo(HWND owner, const std::string& address, const std::string& subject) {
  return OpenUrl(owner, MailToTarget(address, subject, WideToUtf8(kApplicationTitle)));
}

}  // namespace zelt::winui
