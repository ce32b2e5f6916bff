// <windows.h> first: its DeleteFile macro renames the file-system interface's member alike.
#include <windows.h>

#include "formats/win/CarriedArchivers.h"

#include <map>
#include <memory>

#include "base/File.h"
#include "base/FileOps.h"
#include "formats/win/ArchiverRun.h"

namespace zelt::formats {
namespace {

// Connects the carried archiver's file-system interface to the program's own file writing and
// deleting.
class SystemFiles : public CarriedFileSystem {
 public:
  bool WriteFile(const std::string& path, const std::string& bytes) override { return WriteFileBytes(path, bytes); }
  void DeleteFile(const std::string& path) override { RemoveFile(path); }
};

struct Module {
  std::unique_ptr<CarriedArchiver> carried;  // null when the program carries none of this kind
  // Set for every kind in `kinds`, even when nothing of that kind is carried.
  std::string commentFile, listFile;
};

// Shared by the start and end calls; g_uses counts start calls not yet matched by an end call.
std::map<tArchiveExecute, Module> g_modules;
int g_uses = 0;

std::string ResourceBytes(const wchar_t* name) {
  // Looks in the program's own module; a failure at any step gives an empty string.
  HRSRC found = FindResourceW(nullptr, name, reinterpret_cast<LPCWSTR>(RT_RCDATA));
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return data ? std::string(static_cast<const char*>(data), SizeofResource(nullptr, found)) : std::string();
}

}  // namespace

void StartCarriedArchivers(const std::string& tempFolder) {
  // Only the first call does the work; later ones only raise the count.
  if (g_uses++ > 0) return;
  SYSTEMTIME st;
  GetLocalTime(&st);
  // One timestamp serves every kind, both for the base names and for Acquire.
  const LocalTime now{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
  SystemFiles files;
  const struct {
    tArchiveExecute kind;
    const wchar_t* resource;
  } kinds[] = {{_aeArchveArj, L"CARRIED_ARJ"}, {_aeArchveCab, L"CARRIED_CAB"}, {_aeArchveLha, L"CARRIED_LHA"},
               {_aeArchveRar, L"CARRIED_RAR"}};
  for (const auto& k : kinds) {
    Module& m = g_modules[k.kind];
    const std::string base = tempFolder + CarriedBaseName(CarriedModuleNumber(k.kind), now);
    m.commentFile = base + ".txt";
    m.listFile = base + ".lst";
    std::string bytes = ResourceBytes(k.resource);
    // A missing or empty resource leaves `carried` null but keeps the file names.
    if (bytes.empty()) continue;
    m.carried = std::make_unique<CarriedArchiver>(k.kind, std::move(bytes));
    // A failed Acquire drops the archiver, so ChooseArchiver then finds only the user's own.
    if (!m.carried->Acquire(files, tempFolder, now)) m.carried.reset();
  }
}

void EndCarriedArchivers() {
  // A call with no matching start does nothing; cleanup runs only when the count falls to zero.
  if (g_uses == 0 || --g_uses > 0) return;
  SystemFiles files;
  for (auto& [kind, m] : g_modules) {
    if (m.carried) m.carried->Release(files);
    RemoveFile(m.commentFile);
    RemoveFile(m.listFile);
  }
  g_modules.clear();
}

ArchiverChoice ChooseArchiver(tArchiveExecute kind, const std::string& programFolder) {
  ArchiverChoice choice;
  const auto found = g_modules.find(kind);
  const Module* m = found == g_modules.end() ? nullptr : &found->second;
  // For an unknown kind, or one with nothing carried, the carried path is empty, so only the
  // program folder is searched. For an unknown kind the comment and list files also stay empty.
  const std::string carried = m && m->carried ? m->carried->Program() : "";
  choice.exe = FindArchiver(kind, programFolder, carried, &choice.searched);
  if (m) {
    choice.commentFile = m->commentFile;
    choice.listFile = m->listFile;
  }
  return choice;
}

}  // namespace zelt::formats
