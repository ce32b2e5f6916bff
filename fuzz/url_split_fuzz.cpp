// The URL splitter must take any text: every component it answers lies inside the cleaned
// input, and the helpers built on it stay inside their strings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/UrlElements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt::dialogs;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const int index = ProtocolIndex(input);
  if (index < 0 || index >= kProtocolCount) std::abort();
  const auto url = SplitUrl(input);
  if (!url) return 0;
  const std::string& all = url->Scheme;
  for (const std::string* part : {&url->HostName, &url->UserName, &url->Password, &url->UrlPath, &url->ExtraInfo})
    if (part->size() > all.size() || all.compare(all.size() - part->size(), part->size(), *part) != 0) std::abort();
  if (UrlPart(url->UrlPath, url->UrlPathLength).size() > url->UrlPath.size()) std::abort();
  if (url->UrlWithoutExtra + UrlPart(url->ExtraInfo, url->ExtraInfoLength) != all && url->ExtraInfoLength) std::abort();
  if (url->Pad != 0 || url->FileExt.size() > 4 * 260) std::abort();
  UrlFileName(*url);
  UrlPrefix(*url);
  UrlOfShortcutText("[InternetShortcut]\nURL=" + input);
  return 0;
}
