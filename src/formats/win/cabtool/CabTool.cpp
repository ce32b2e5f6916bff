// cabarc.exe: the program's own small cabinet tool over the system's cabinet.dll (FCI to
// make, FDI to unpack), taking the cabinet-tool lines of the archive tool window:
//   cabarc [-r] [-p] n CABINET FILE | @LIST | FOLDER\*.*
//   cabarc [-o] -p x CABINET TARGET\  (the target with its trailing backslash)
// -r takes the files of subfolders too, -p keeps their relative paths (n) or recreates them
// (x), -o overwrites existing files (else they are kept). Names are stored as UTF-8 when they
// are not ASCII; unpacking writes nothing outside the target. Exit code 0 on success, 1 on
// any failure, with one line on stderr.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <fci.h>
#include <fdi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "formats/ZipNames.h"

namespace {

using zelt::Utf8ToWide;
using zelt::WideToUtf8;

// A file to add: path is where it is read from on disk, stored is the name it gets inside the
// cabinet.
struct Source {
  std::wstring path;
  std::string stored;  // UTF-8, '\' between folders
};

// One object is handed to FCI or FDI as its context pointer. Make uses only stored, so FciOpenInfo
// can see the name being added. Extract uses the rest, and while a file is being unpacked, stored
// holds its output path from fdintCOPY_FILE until fdintCLOSE_FILE_INFO.
struct Context {
  bool overwrite = false, paths = false;
  std::wstring target;
  std::string stored;  // the name being added
  int unsafe = 0, kept = 0, written = 0;
  std::string error;
};

// Always returns 1, so callers can write return Fail(...), and Fail(...) == 0 yields false.
int Fail(const std::string& message) {
  std::fprintf(stderr, "cabarc: %s\n", message.c_str());
  return 1;
}

bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

std::wstring NameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// --- file callbacks shared by FCI and FDI: paths arrive as UTF-8 ---
INT_PTR OpenUtf8(const char* path, int oflag, int pmode) {
  // _O_BINARY is always added so bytes are not translated. A pmode of 0, as FciOpenInfo passes,
  // becomes read and write permission.
  return _wopen(Utf8ToWide(path).c_str(), oflag | _O_BINARY, pmode ? pmode : (_S_IREAD | _S_IWRITE));
}

FNFCIALLOC(MemAlloc) { return std::malloc(cb); }
FNFCIFREE(MemFree) { std::free(memory); }
FNFCIOPEN(FciOpen) {
  const INT_PTR fd = OpenUtf8(pszFile, oflag, pmode);
  // The FCI callbacks report the C runtime's errno through err, while the FDI callbacks below have
  // no such out-parameter.
  if (fd == -1) *err = errno;
  return fd;
}
FNFCIREAD(FciRead) { const int n = _read(int(hf), memory, cb); if (n < 0) *err = errno; return UINT(n); }
FNFCIWRITE(FciWrite) { const int n = _write(int(hf), memory, cb); if (n < 0) *err = errno; return UINT(n); }
FNFCICLOSE(FciClose) { const int r = _close(int(hf)); if (r) *err = errno; return r; }
FNFCISEEK(FciSeek) { const long r = _lseek(int(hf), dist, seektype); if (r < 0) *err = errno; return r; }
FNFCIDELETE(FciDelete) { const int r = _wunlink(Utf8ToWide(pszFile).c_str()); if (r) *err = errno; return r; }
FNFCIFILEPLACED(FciPlaced) { return 0; }
// Declines every request for a further cabinet, so all files must go into the one cabinet.
FNFCIGETNEXTCABINET(FciNextCabinet) { return FALSE; }
FNFCISTATUS(FciStatus) { return 0; }

// Builds names such as "<temp folder>zcab1234_1.tmp" from the process id and a counter that grows
// with each call, so every call in the process gets a new name.
FNFCIGETTEMPFILE(FciTempFile) {
  static unsigned counter = 0;
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::string name = WideToUtf8(folder) + "zcab" + std::to_string(GetCurrentProcessId()) + "_" +
                           std::to_string(++counter) + ".tmp";
  // The check is >= so that the terminating zero also fits in cbTempName. Otherwise it returns
  // FALSE instead of truncating.
  if (int(name.size()) >= cbTempName) return FALSE;
  lstrcpynA(pszTempName, name.c_str(), cbTempName);
  return TRUE;
}

// Gives FCI the file's DOS date and time, converted from UTC to local time, and keeps only four of
// its attribute bits. It adds _A_NAME_IS_UTF when the name Make put in Context::stored has a byte
// of 0x80 or above, and StoredName reads that flag back when unpacking. A missing file yields -1
// with ENOENT.
FNFCIGETOPENINFO(FciOpenInfo) {
  const std::wstring path = Utf8ToWide(pszName);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    *err = ENOENT;
    return -1;
  }
  FILETIME local;
  FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
  FileTimeToDosDateTime(&local, pdate, ptime);
  *pattribs = USHORT(data.dwFileAttributes & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH));
  if (!IsAscii(static_cast<Context*>(pv)->stored)) *pattribs |= _A_NAME_IS_UTF;
  const INT_PTR fd = OpenUtf8(pszName, _O_RDONLY, 0);
  if (fd == -1) *err = errno;
  return fd;
}

// --- collecting the sources ---
void AddFolder(const std::wstring& folder, const std::wstring& prefix, bool recurse, bool paths,
               std::vector<Source>& out) {
  // folder must end with a backslash. Entries flagged as reparse points are skipped. Subfolders
  // are gathered and entered only after FindClose, with a prefix that grows, for example to
  // "a\b\", so -p stores "a\b\x.txt" while without -p only "x.txt" is stored.
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  std::vector<std::wstring> subfolders;
  do {
    const std::wstring name = fd.cFileName;
    if (name == L"." || name == L".." || (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) subfolders.push_back(name);
    else out.push_back({folder + name, WideToUtf8(paths ? prefix + name : name)});
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  if (recurse)
    for (const auto& s : subfolders) AddFolder(folder + s + L"\\", prefix + s + L"\\", recurse, paths, out);
}

// Reads the whole list as bytes and takes one file per line. Trailing CR and spaces are dropped,
// one pair of enclosing quotes is removed, and empty lines are skipped. The line "C:\a b\x.txt" \r
// becomes C:\a b\x.txt, stored as x.txt. The stored name is always the bare file name, whatever -p
// says. It returns false only when the list cannot be opened.
bool ReadList(const std::wstring& list, std::vector<Source>& out) {
  FILE* f = _wfopen(list.c_str(), L"rb");
  if (!f) return false;
  std::string bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    if (line.empty()) continue;
    // Two-pass conversion from the ANSI code page: the first call measures, the second fills.
    std::wstring wide(size_t(MultiByteToWideChar(CP_ACP, 0, line.data(), int(line.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, line.data(), int(line.size()), wide.data(), int(wide.size()));
    out.push_back({wide, WideToUtf8(NameOf(wide))});
  }
  return true;
}

// Each argument is one of three kinds: "@LIST" is a list file, text ending in "\*.*" is a folder,
// and anything else is a single file. For "dir\*.*" (7 characters), substr(0, 4) keeps "dir\" with
// its backslash, as AddFolder needs.
int Make(const std::wstring& cabinet, const std::vector<std::wstring>& arguments, bool recurse, bool paths) {
  std::vector<Source> sources;
  for (const auto& argument : arguments) {
    if (!argument.empty() && argument[0] == L'@') {
      if (!ReadList(argument.substr(1), sources)) return Fail("cannot read the list " + WideToUtf8(argument.substr(1)));
    } else if (argument.size() >= 4 && argument.compare(argument.size() - 4, 4, L"\\*.*") == 0) {
      AddFolder(argument.substr(0, argument.size() - 3), L"", recurse, paths, sources);
    } else {
      sources.push_back({argument, WideToUtf8(NameOf(argument))});
    }
  }
  if (sources.empty()) return Fail("no files to add");
  const std::string full = WideToUtf8(cabinet);
  const size_t slash = full.find_last_of("\\/");
  CCAB ccab{};
  ccab.cb = 0x7FFFFFFF;
  ccab.cbFolderThresh = 0x7FFFFFFF;
  ccab.setID = 1;
  ccab.iCab = 1;
  const std::string folder = slash == std::string::npos ? "" : full.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
  // szCabPath and szCab are fixed arrays; >= leaves room for the terminator that lstrcpyA writes.
  if (folder.size() >= sizeof ccab.szCabPath || name.size() >= sizeof ccab.szCab) return Fail("cabinet path too long");
  lstrcpyA(ccab.szCabPath, folder.c_str());
  lstrcpyA(ccab.szCab, name.c_str());
  Context ctx;
  ERF erf{};
  HFCI fci = FCICreate(&erf, FciPlaced, MemAlloc, MemFree, FciOpen, FciRead, FciWrite, FciClose, FciSeek, FciDelete,
                       FciTempFile, &ccab, &ctx);
  if (!fci) return Fail("cabinet.dll cannot create a cabinet (error " + std::to_string(erf.erfOper) + ")");
  bool ok = true;
  for (auto& s : sources) {
    // Must be set before FCIAddFile, because FciOpenInfo reads it during that call to decide on
    // the UTF flag.
    ctx.stored = s.stored;
    std::string src = WideToUtf8(s.path);
    if (!FCIAddFile(fci, src.data(), s.stored.data(), FALSE, FciNextCabinet, FciStatus, FciOpenInfo, tcompTYPE_MSZIP)) {
      // Only the first failing file is reported, since the loop stops there.
      ok = Fail(WideToUtf8(s.path) + ": cannot be added (error " + std::to_string(erf.erfOper) + ")") == 0;
      break;
    }
  }
  // Nothing is complete until the flush writes the cabinet.
  if (ok && !FCIFlushCabinet(fci, FALSE, FciNextCabinet, FciStatus)) ok = Fail("the cabinet cannot be written") == 0;
  FCIDestroy(fci);
  // After any failure the cabinet path is deleted, so a failed run leaves no partial cabinet
  // behind.
  if (!ok) _wunlink(cabinet.c_str());
  return ok ? 0 : 1;
}

// --- unpacking ---
FNALLOC(FdiAlloc) { return std::malloc(cb); }
FNFREE(FdiFree) { std::free(pv); }
FNOPEN(FdiOpen) { return OpenUtf8(pszFile, oflag, pmode); }
FNREAD(FdiRead) { return UINT(_read(int(hf), pv, cb)); }
FNWRITE(FdiWrite) { return UINT(_write(int(hf), pv, cb)); }
FNCLOSE(FdiClose) { return _close(int(hf)); }
FNSEEK(FdiSeek) { return _lseek(int(hf), dist, seektype); }

// Mirrors FciOpenInfo: flagged names are read as UTF-8 and all others in the ANSI code page.
std::wstring StoredName(const char* name, USHORT attribs) {
  const std::string bytes = name;
  if (attribs & _A_NAME_IS_UTF) return Utf8ToWide(bytes);
  std::wstring wide(size_t(MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), wide.data(), int(wide.size()));
  return wide;
}

// Creates a folder at each backslash from index 3 on, skipping a root such as "C:\".
// "C:\out\a\f.txt" creates "C:\out" and "C:\out\a", and a path ending in a backslash creates
// itself. Failures, such as folders that already exist, are ignored, so it always returns true.
bool MakeParents(const std::wstring& path) {
  for (size_t i = path.find(L'\\', 3); i != std::wstring::npos; i = path.find(L'\\', i + 1))
    CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
  return true;
}

// On fdintCOPY_FILE, returning 0 skips the file, -1 aborts FDICopy and a descriptor receives the
// data. Names that CheckZipName rejects are counted as unsafe and skipped.
FNFDINOTIFY(FdiNotify) {
  auto* ctx = static_cast<Context*>(pfdin->pv);
  if (fdint == fdintCOPY_FILE) {
    const zelt::formats::SafeZipName safe = zelt::formats::CheckZipName(WideToUtf8(StoredName(pfdin->psz1, pfdin->attribs)));
    if (!safe.ok()) {
      std::fprintf(stderr, "cabarc: skipped an unsafe name (%s)\n", safe.problem.c_str());
      ++ctx->unsafe;
      return 0;
    }
    // Without -p only the last '/' component is kept: "a/b/c.txt" gives "c.txt". With no '/', npos
    // + 1 wraps to 0 and the whole name is kept.
    std::wstring relative = Utf8ToWide(ctx->paths ? safe.path : safe.path.substr(safe.path.find_last_of('/') + 1));
    for (auto& c : relative)
      if (c == L'/') c = L'\\';
    const std::wstring path = ctx->target + relative;
    // An existing file is kept and counted unless -o was given. In that case its attributes are
    // cleared first so a read-only file can be truncated.
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      if (!ctx->overwrite) {
        ++ctx->kept;
        return 0;
      }
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    MakeParents(path);
    const int fd = _wopen(path.c_str(), _O_BINARY | _O_CREAT | _O_TRUNC | _O_WRONLY, _S_IREAD | _S_IWRITE);
    if (fd == -1) {
      ctx->error = WideToUtf8(path) + ": cannot be written";
      // FDICopy then fails, and Extract prints this message in place of the generic one.
      return -1;
    }
    ctx->stored = WideToUtf8(path);
    return fd;
  }
  // The time is set through the still-open handle, converted from local time back to UTC. The
  // attributes are applied only after closing.
  if (fdint == fdintCLOSE_FILE_INFO) {
    FILETIME local, utc;
    const std::wstring path = Utf8ToWide(ctx->stored);
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(int(pfdin->hf)));
    if (DosDateTimeToFileTime(pfdin->date, pfdin->time, &local) && LocalFileTimeToFileTime(&local, &utc))
      SetFileTime(h, nullptr, nullptr, &utc);
    _close(int(pfdin->hf));
    const DWORD attributes = pfdin->attribs & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH);
    if (attributes) SetFileAttributesW(path.c_str(), attributes);
    ++ctx->written;
    return TRUE;
  }
  return 0;
}

// The target is made to end in a backslash, so MakeParents creates the whole target and target +
// relative forms each output path. FDICopy takes the cabinet's name and its folder, trailing slash
// included, as separate strings.
int Extract(const std::wstring& cabinet, std::wstring target, bool overwrite, bool paths) {
  if (target.empty()) return Fail("no target folder");
  if (target.back() != L'\\') target += L'\\';
  MakeParents(target);
  Context ctx;
  ctx.overwrite = overwrite;
  ctx.paths = paths;
  ctx.target = target;
  ERF erf{};
  HFDI fdi = FDICreate(FdiAlloc, FdiFree, FdiOpen, FdiRead, FdiWrite, FdiClose, FdiSeek, cpuUNKNOWN, &erf);
  if (!fdi) return Fail("cabinet.dll cannot read cabinets");
  const std::string full = WideToUtf8(cabinet);
  const size_t slash = full.find_last_of("\\/");
  std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
  std::string folder = slash == std::string::npos ? "" : full.substr(0, slash + 1);
  const BOOL ok = FDICopy(fdi, name.data(), folder.data(), 0, FdiNotify, nullptr, &ctx);
  FDIDestroy(fdi);
  if (!ok) return Fail(ctx.error.empty() ? full + ": error in cabinet file (" + std::to_string(erf.erfOper) + ")" : ctx.error);
  // Skipped unsafe names make the run fail even though the other files were written, while kept
  // files do not.
  return ctx.unsafe ? 1 : 0;
}

}  // namespace

// Options are read only before the command, until the first argument that does not start with '-'.
// For "cabarc -p x a.cab out\", i is 2 and exactly three arguments remain, as x requires. -r
// applies only to n and -o only to x.
int wmain(int argc, wchar_t** argv) {
  bool recurse = false, paths = false, overwrite = false;
  int i = 1;
  for (; i < argc && argv[i][0] == L'-'; ++i) {
    const std::wstring option = argv[i];
    if (option == L"-r") recurse = true;
    else if (option == L"-p") paths = true;
    else if (option == L"-o") overwrite = true;
    else return Fail("unknown option " + WideToUtf8(option));
  }
  if (argc - i < 3) return Fail("usage: cabarc [-r] [-p] n CABINET FILE|@LIST|FOLDER\\*.*  or  cabarc [-o] -p x CABINET TARGET\\");
  const std::wstring command = argv[i], cabinet = argv[i + 1];
  if (command == L"n") return Make(cabinet, std::vector<std::wstring>(argv + i + 2, argv + argc), recurse, paths);
  if (command == L"x" && argc - i == 3) return Extract(cabinet, argv[i + 2], overwrite, paths);
  return Fail("unknown command " + WideToUtf8(command));
}
