#include "shell/win/WebAddress.h"

#include "shell/TextTables.h"
#include "sysinfo/SystemReport.h"
#include "ui/Language.h"
#include "winui/UrlOpener.h"
#include "winui/ZeltMsg.h"

namespace zelt {

bool OpenWebAddress(HWND owner, const std::string& url) {
  if (!sysinfo::IsWebAddress(url)) {
    winui::ZeltMessage(zmError, Tr({"Not a web address:", "Не адрес веб-страницы:"}) + "\r" + url, owner);
    return false;
  }
  return winui::OpenUrl(owner, url, ShellErrorDocument);
}

}  // namespace zelt
