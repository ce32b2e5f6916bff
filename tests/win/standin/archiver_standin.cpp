// A recording stand-in for the external archivers (arj.exe, cabarc.exe, lha.exe, rar.exe):
// writes its raw command line, working folder and the list and comment files it was given
// (arguments "@file", "!file", "-zfile") to the file named by ZELT_STANDIN_LOG (UTF-8),
// leaves the bytes of ZELT_STANDIN_ARCHIVE as the archive it was asked to make (its first
// argument with an archive extension) and exits with ZELT_STANDIN_EXIT (default 0).
// With ZELT_STANDIN_WAIT set it first waits that many milliseconds before logging (a slow archiver, for Stop).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return "";
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring Env(const wchar_t* name) {
  wchar_t buffer[4096];
  const DWORD n = GetEnvironmentVariableW(name, buffer, 4096);
  return n && n < 4096 ? std::wstring(buffer, n) : L"";
}

std::string ReadAll(const std::wstring& path) {
  std::string bytes;
  if (FILE* f = _wfopen(path.c_str(), L"rb")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    fclose(f);
  } else {
    bytes = "<missing>";
  }
  return bytes;
}

bool IsArchiveName(std::wstring arg) {
  if (arg.size() < 4) return false;
  for (auto& c : arg) c = towlower(c);
  const std::wstring ext = arg.substr(arg.size() - 4);
  return ext == L".arj" || ext == L".cab" || ext == L".lzh" || ext == L".rar";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  wchar_t folder[MAX_PATH * 2];
  GetCurrentDirectoryW(MAX_PATH * 2, folder);
  std::string log = "line=" + Utf8(GetCommandLineW()) + "\nfolder=" + Utf8(folder) + "\n";
  bool archiveWritten = false;
  const std::wstring archiveFrom = Env(L"ZELT_STANDIN_ARCHIVE");
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    std::wstring file;
    if (arg.rfind(L"@", 0) == 0 || arg.rfind(L"!", 0) == 0) file = arg.substr(1);
    if (arg.rfind(L"-z", 0) == 0) file = arg.substr(2);
    if (!file.empty()) log += "file " + Utf8(file) + "=" + ReadAll(file) + "\n";
    if (!archiveWritten && IsArchiveName(arg) && !archiveFrom.empty()) {
      CopyFileW(archiveFrom.c_str(), arg.c_str(), FALSE);
      archiveWritten = true;
    }
  }
  const std::wstring wait = Env(L"ZELT_STANDIN_WAIT");
  if (!wait.empty()) Sleep(DWORD(_wtoi(wait.c_str())));
  const std::wstring logPath = Env(L"ZELT_STANDIN_LOG");
  if (!logPath.empty())
    if (FILE* f = _wfopen(logPath.c_str(), L"ab")) {
      fwrite(log.data(), 1, log.size(), f);
      fclose(f);
    }
  const std::wstring code = Env(L"ZELT_STANDIN_EXIT");
  return code.empty() ? 0 : _wtoi(code.c_str());
}
