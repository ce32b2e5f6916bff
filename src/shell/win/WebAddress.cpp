#include "shell/win/WebAddress.h"

#include <shellapi.h>

#include "base/Utf.h"
#include "shell/TextTables.h"
#include "sysinfo/SystemReport.h"
#include "winui/ZeltMsg.h"

namespace zelt {
namespace {

std::function<void(const std::string&)>& Recorder() {
  static std::function<void(const std::string&)> recorder;
  return recorder;
}

}  // namespace

void SetWebAddressRecorder(std::function<void(const std::string&)> recorder) { Recorder() = std::move(recorder); }


bool OpenWebAddress(HWND owner, const std::string& url) {
  if (!sysinfo::IsWebAddress(url)) {
    winui::ZeltMessage(zmError, Tr({"Not a web address:", "Не адрес веб-страницы:"}) + "\r" + url, owner);
    return false;
  }
  if (Recorder()) {
    Recorder()(url);
    return true;
  }
  const auto rc = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", Utf8ToWide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (rc > 32) return true;
  winui::ZeltMessage(zmError, ShellErrorDocument(static_cast<int>(rc)) + "\r" + url, owner);
  return false;
}

}  // namespace zelt
