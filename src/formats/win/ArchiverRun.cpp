/*
 * Runs one archiver program for an ArchiveRequest and turns what happens into an ArchiverOutcome;
 * it also picks the archiver executable to use. RunArchiver builds the command twice: once for a
 * temporary archive name in the temporary folder and once for the real name, to run the checks. It
 * writes the command's list and comment files in the ANSI code page, runs the child process,
 * deletes those files and wipes the command line from memory. When adding, the temporary archive
 * replaces the real one only after exit code 0 and a non-empty result; otherwise it is removed.
 */
#include "formats/win/ArchiverRun.h"

#include <windows.h>

#include <vector>

#include "base/File.h"
#include "base/FileOps.h"
#include "base/Utf.h"
#include "winui/ChildProcess.h"

namespace zelt::formats {
namespace {

// List and comment files as the archivers read them: the system's ANSI code page.
bool WriteAnsi(const std::string& path, const std::string& utf8) {
  // Converts through UTF-16 into CP_ACP; with no default character given, characters the code page
  // cannot hold become the system default character. Empty text writes an empty file.
  const std::wstring wide = Utf8ToWide(utf8);
  std::string bytes;
  if (!wide.empty()) {
    // The first call only measures the byte count; the second fills the sized buffer.
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    bytes.resize(size_t(n));
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(), n, nullptr, nullptr);
  }
  return WriteFileBytes(path, bytes);
}

bool FitsAnsi(const std::wstring& text) {
  BOOL lost = FALSE;
  // WC_NO_BEST_FIT_CHARS makes `lost` also report characters that would only map to a look-alike,
  // not just those replaced by the default.
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), nullptr, 0, nullptr, &lost);
  return !lost;
}

// List files are read in the ANSI code page: a path it cannot hold goes in by its short
// (8.3) name, which it always can; false when the system has none.
bool ListablePaths(std::vector<std::string>& files) {
  for (auto& f : files) {
    const std::wstring wide = Utf8ToWide(f);
    if (FitsAnsi(wide)) continue;
    wchar_t shortPath[MAX_PATH * 2];
    const DWORD n = GetShortPathNameW(wide.c_str(), shortPath, MAX_PATH * 2);
    // n counts characters without the terminator, so n at or above the buffer size means the
    // buffer was too small. The short name is checked again because it too may not fit. The first
    // failure ends the loop, and paths rewritten before it stay rewritten.
    if (n == 0 || n >= MAX_PATH * 2 || !FitsAnsi(std::wstring(shortPath, n))) return false;
    f = WideToUtf8(std::wstring(shortPath, n));
  }
  return true;
}

std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("\\/");
  // A dot before the last separator belongs to a folder name: C:\a.b\c gives an empty extension,
  // while C:\a\c.zip gives ".zip", dot included.
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FindArchiver(tArchiveExecute kind, const std::string& programFolder, const std::string& carried,
                         std::string* searched) {
  // programFolder is joined directly, so it must end with a separator; `searched` lists the own
  // path first, then the carried one.
  const std::string own = programFolder + ArchiverProgramName(kind);
  if (searched) *searched = own + (carried.empty() ? "" : ", " + carried);
  if (FileExists(own)) return own;
  // An empty result means neither file exists.
  return !carried.empty() && FileExists(carried) ? carried : "";
}

ArchiverOutcome RunArchiver(const ArchiveRequest& request, const std::string& tempFolder,
                            const std::function<bool()>& stopRequested) {
  ArchiverOutcome out;
  const bool adding = request.operation != ArchiveOperation::Unpack;
  ArchiveRequest run = request;
  std::string temporary;
  if (adding) {
    // The process id and tick count set the temporary name apart, and the real archive's extension
    // is kept, e.g. ZeltNew1234_56789.rar.
    temporary = tempFolder + "ZeltNew" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(GetTickCount()) + Extension(request.archive);
    run.archive = temporary;
    // Clears any file left under this name, so the archiver does not find an existing archive
    // there.
    RemoveFile(temporary);
  }
  // Only AddSeveral with a kind other than LHA goes through this check. Paths are rewritten to
  // short names in the run copy only; request keeps the originals.
  if (run.operation == ArchiveOperation::AddSeveral && run.kind != _aeArchveLha && !ListablePaths(run.files)) {
    out.error = "a file name cannot be written to the archiver's list in this system's code page";
    return out;
  }
  ArchiveCommand command = BuildArchiveCommand(run);
  // The checks on the real archive name: the temporary one is never among the sources.
  const ArchiveCommand check = BuildArchiveCommand(request);
  // When both builds fail, the check's error is reported.
  if (!check.ok() || !command.ok()) {
    out.error = check.ok() ? command.error : check.error;
    return out;
  }
  bool written = true;
  // Every file is tried even after one fails, because `written` is combined after the call.
  for (const auto& f : command.files) written = WriteAnsi(f.path, f.text) && written;
  winui::ChildResult child;
  // The child is started only when every list and comment file was written.
  if (written)
    child = winui::RunChildProcess(Utf8ToWide(request.exe), Utf8ToWide(command.line), Utf8ToWide(command.workFolder),
                                   stopRequested);
  // List and comment files are removed whatever the outcome. The command line is zeroed in place
  // before the string is freed.
  for (auto& f : command.files) RemoveFile(f.path);
  SecureZeroMemory(command.line.data(), command.line.size());
  // The branches are tested in order, so the first failure decides the message: writing, starting,
  // stopping, exit code, then (when adding) a missing or empty new archive and the replacement.
  if (!written) {
    out.error = "the list or comment file cannot be written in " + tempFolder;
  } else if (!child.started) {
    out.error = NameOf(request.exe) + " cannot be started from " + request.exe + " (system error " +
                std::to_string(child.startError) + ")";
  } else if (child.stopped) {
    out.stopped = true;
    out.error = NameOf(request.exe) + " was stopped";
  } else if (child.exitCode != 0) {
    out.error = NameOf(request.exe) + " ended with exit code " + std::to_string(child.exitCode);
  } else if (adding && FileSizeOf(temporary).value_or(0) <= 0) {
    out.error = NameOf(request.exe) + " made no archive";
  } else if (adding && !ReplaceFileWith(temporary, request.archive)) {
    out.error = request.archive + " cannot be replaced";
  } else {
    out.ok = true;
  }
  // On any failure while adding, the temporary archive is deleted and the old archive stays as it
  // was.
  if (adding && !out.ok) RemoveFile(temporary);
  return out;
}

}  // namespace zelt::formats
