/*
 * Keeps one cursor per kind in a table indexed by the kind value. LoadZeltCursors fills it from
 * the program's resources, preferring animations written out through a scratch file, and
 * FreeZeltCursors empties it. ZeltCursor hands out the loaded cursor or, for an empty slot, a
 * lazily loaded system cursor.
 */
#include "winui/Cursors.h"

namespace zelt::winui {
namespace {

// Nine slots, 0 to zcImgMove; slot 0 belongs to zcNone and stays empty.
constexpr int kKinds = zcImgMove + 1;

struct CursorSource {
  LPCWSTR system;      // the system cursor of the same meaning
  const wchar_t* still;     // cursor resource
  const wchar_t* animated;  // raw .ani data (RCDATA), or nullptr
};
const CursorSource kSources[kKinds] = {
    {nullptr, nullptr, nullptr},
    {IDC_ARROW, L"CUR3DARROW", nullptr},
    {IDC_HAND, L"CUR3DHAND", nullptr},
    {IDC_WAIT, L"CUR3DWAIT", L"ANI3DWAIT"},
    {IDC_SIZENS, L"CUR3DSIZENS", L"ANI3DSIZENS"},
    {IDC_SIZEWE, L"CUR3DSIZEWE", L"ANI3DSIZEWE"},
    {IDC_SIZEALL, L"CUR3DMOVE", L"ANI3DMOVE"},
    {IDC_CROSS, L"CURIMGVIEW", nullptr},
    {IDC_SIZEALL, L"CURIMGMOVE", nullptr},
};

HCURSOR g_own[kKinds] = {};     // loaded by LoadZeltCursors
// Only animations loaded from the file are destroyed; cursors from LoadCursorW are shared
// resources and are just forgotten.
bool g_fromFile[kKinds] = {};   // loaded from a file: freed with DestroyCursor

// Writes the animation to the scratch file and loads it; nullptr when any step fails or the
// file did not get the full length.
HCURSOR LoadAnimated(HMODULE module, const wchar_t* name, const std::wstring& file) {
  HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!res) return nullptr;
  const DWORD size = SizeofResource(module, res);
  HGLOBAL data = LoadResource(module, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes || size == 0) return nullptr;
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  DWORD written = 0;
  const bool complete = WriteFile(h, bytes, size, &written, nullptr) && written == size;
  CloseHandle(h);
  HCURSOR cursor = complete ? static_cast<HCURSOR>(LoadImageW(nullptr, file.c_str(), IMAGE_CURSOR, 0, 0,
                                                              LR_LOADFROMFILE | LR_DEFAULTSIZE))
                            : nullptr;
  // The file is deleted whether or not the load worked, and the same file name is reused for each
  // animated kind.
  DeleteFileW(file.c_str());
  return cursor;
}

}  // namespace

void LoadZeltCursors(const std::wstring& scratchFolder) {
  HMODULE module = GetModuleHandleW(nullptr);
  std::wstring file = scratchFolder;
  // A folder "C:\Temp" becomes "C:\Temp\ZeltCur.ani"; a folder already ending in a backslash gets
  // none added.
  if (!file.empty() && file.back() != L'\\') file += L'\\';
  file += L"ZeltCur.ani";
  for (int kind = zcArrow; kind < kKinds; ++kind) {
    // Kinds already loaded are skipped, so a second call only retries the slots that stayed empty.
    if (g_own[kind]) continue;
    const CursorSource& source = kSources[kind];
    if (source.animated && !scratchFolder.empty()) {
      g_own[kind] = LoadAnimated(module, source.animated, file);
      g_fromFile[kind] = g_own[kind] != nullptr;
    }
    // A failed or skipped animation falls back to the still picture; if that fails too the slot
    // stays null and ZeltCursor uses the system cursor.
    if (!g_own[kind]) g_own[kind] = LoadCursorW(module, source.still);
  }
}

void FreeZeltCursors() {
  for (int kind = 0; kind < kKinds; ++kind) {
    if (g_fromFile[kind] && g_own[kind]) DestroyCursor(g_own[kind]);
    g_own[kind] = nullptr;
    g_fromFile[kind] = false;
  }
}

CursorOrigin ZeltCursorOrigin(tZeltCursorType kind) {
  if (kind >= kKinds || !g_own[kind]) return CursorOrigin::System;
  return g_fromFile[kind] ? CursorOrigin::Animated : CursorOrigin::Still;
}

HCURSOR ZeltCursor(tZeltCursorType kind) {
  if (kind == zcNone || kind >= kKinds) return nullptr;
  if (g_own[kind]) return g_own[kind];
  // Filled per kind on first request, so each system cursor is loaded at most once.
  static HCURSOR system[kKinds] = {};
  if (!system[kind]) system[kind] = LoadCursorW(nullptr, kSources[kind].system);
  return system[kind];
}

}  // namespace zelt::winui
