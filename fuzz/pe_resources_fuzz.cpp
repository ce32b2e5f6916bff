// The resource reader must turn any bytes into a tree or a DamagedData error: walk every item,
// name it, convert it and build its file, as the viewer and `zelt res` do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/PeImage.h"
#include "formats/PeResource.h"

namespace {

using namespace zelt::formats;

void Walk(tResourceList& list) {
  for (size_t i = 0; i < list.Count(); ++i) {
    TResourceItem& item = list.Item(i);
    item.ItemName();
    item.Offset();
    item.Languages();
    if (item.IsList()) {
      Walk(*item.SubList());
    } else {
      item.Lines();
      ResourceFileBytes(item);
    }
    if (auto* group = dynamic_cast<tIconResource*>(&item)) group->GroupFileBytes();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The same bytes as a menu template (plain or extended) and as a string block.
  try {
    MenuLines(ByteView(data, size));
  } catch (const DamagedData&) {
  }
  try {
    StringTableLines(ByteView(data, size), 1);
  } catch (const DamagedData&) {
  }
  tExeImage image;
  if (image.OpenBytes(std::string(reinterpret_cast<const char*>(data), size)) != peOk) return 0;
  try {
    if (tResourceList* top = image.TopList()) Walk(*top);
    ListResources(image);
  } catch (const DamagedData&) {
  }
  return 0;
}
