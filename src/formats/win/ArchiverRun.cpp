#include "formats/win/ArchiverRun.h"

#include <windows.h>

#include "base/File.h"
#include "base/FileOps.h"
#include "base/Utf.h"
#include "winui/ChildProcess.h"

namespace zelt::formats {
namespace {

// List and comment files as the archivers read them: the system's ANSI code page.
bool WriteAnsi(const std::string& path, const std::string& utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  std::string bytes;
  if (!wide.empty()) {
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    bytes.resize(size_t(n));
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(), n, nullptr, nullptr);
  }
  return WriteFileBytes(path, bytes);
}

std::string Extension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("\\/");
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FindArchiver(tArchiveExecute kind, const std::string& programFolder, const std::string& carried,
                         std::string* searched) {
  const std::string own = programFolder + ArchiverProgramName(kind);
  if (searched) *searched = own + (carried.empty() ? "" : ", " + carried);
  if (FileExists(own)) return own;
  return !carried.empty() && FileExists(carried) ? carried : "";
}

ArchiverOutcome RunArchiver(const ArchiveRequest& request, const std::string& tempFolder,
                            const std::function<bool()>& stopRequested) {
  ArchiverOutcome out;
  const bool adding = request.operation != ArchiveOperation::Unpack;
  ArchiveRequest run = request;
  std::string temporary;
  if (adding) {
    temporary = tempFolder + "ZeltNew" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(GetTickCount()) + Extension(request.archive);
    run.archive = temporary;
    RemoveFile(temporary);
  }
  ArchiveCommand command = BuildArchiveCommand(run);
  // The checks on the real archive name: the temporary one is never among the sources.
  const ArchiveCommand check = BuildArchiveCommand(request);
  if (!check.ok() || !command.ok()) {
    out.error = check.ok() ? command.error : check.error;
    return out;
  }
  bool written = true;
  for (const auto& f : command.files) written = WriteAnsi(f.path, f.text) && written;
  winui::ChildResult child;
  if (written)
    child = winui::RunChildProcess(Utf8ToWide(request.exe), Utf8ToWide(command.line), Utf8ToWide(command.workFolder),
                                   stopRequested);
  for (auto& f : command.files) RemoveFile(f.path);
  SecureZeroMemory(command.line.data(), command.line.size());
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
  if (adding && !out.ok) RemoveFile(temporary);
  return out;
}

}  // namespace zelt::formats
