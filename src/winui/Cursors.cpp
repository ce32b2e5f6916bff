#include "winui/Cursors.h"

namespace zelt::winui {

HCURSOR ZeltCursor(tZeltCursorType kind) {
  // The program's own cursor pictures are not part of the resources yet; the system cursors
  // of the same meaning stand in for them.
  static const LPCWSTR kSystem[] = {nullptr,      IDC_ARROW,  IDC_HAND,    IDC_WAIT, IDC_SIZENS,
                                    IDC_SIZEWE,   IDC_SIZEALL, IDC_CROSS,  IDC_SIZEALL};
  if (kind == zcNone || kind > zcImgMove) return nullptr;
  static HCURSOR cache[9] = {};
  if (!cache[kind]) cache[kind] = LoadCursorW(nullptr, kSystem[kind]);
  return cache[kind];
}

}  // namespace zelt::winui
