/*
 * Checks a web address and hands it to the browser, or to the recorder while one is set; refused
 * addresses get an error message.
 */
#include "shell/win/WebAddress.h"

#include "shell/TextTables.h"
#include "sysinfo/SystemReport.h"
#include "ui/Language.h"
#include "winui/UrlOpener.h"
#include "winui/ZeltMsg.h"

namespace zelt {
namespace {

std::function<void(const std::string&)>& Recorder() {
  // Empty until SetWebAddressRecorder sets it.
  static std::function<void(const std::string&)> recorder;
  return recorder;
}

}  // namespace

void SetWebAddressRecorder(std::function<void(const std::string&)> recorder) { Recorder() = std::move(recorder); }

bool OpenWebAddress(HWND owner, const std::string& url) {
  // The check comes first, so a refused address is reported even while a recorder is set.
  if (!sysinfo::IsWebAddress(url)) {
    winui::ZeltMessage(zmError, Tr({"Not a web address:", "Не адрес веб-страницы:"}) + "\r" + url, owner);
    return false;
  }
  if (Recorder()) {
    Recorder()(url);
    return true;
  }
  return winui::OpenUrl(owner, url, ShellErrorDocument);
}

}  // namespace zelt
