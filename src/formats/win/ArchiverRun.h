// Runs one archiver operation safely: list and comment files written in the system's ANSI
// code page and deleted afterwards; packing goes to a temporary archive in the temporary
// folder (which the sources cannot include) that replaces the old archive only after exit
// code 0 and a new, non-empty file; anything else keeps the old archive and says why.
#pragma once
#include <functional>
#include <string>

#include "formats/ArchiveCommand.h"

namespace zelt::formats {

struct ArchiverOutcome {
  bool ok = false;
  std::string error;  // English; names the program and the exit code (never the command line)
  bool stopped = false;
};

// `tempFolder` ends with a backslash. `stopRequested` is asked while the archiver runs.
ArchiverOutcome RunArchiver(const ArchiveRequest& request, const std::string& tempFolder,
                            const std::function<bool()>& stopRequested = {});

// The user's archiver beside the program (its usual name) when present, else the carried one;
// empty when neither exists. `searched` gets the places looked at, for the message.
std::string FindArchiver(tArchiveExecute kind, const std::string& programFolder, const std::string& carried,
                         std::string* searched);

}  // namespace zelt::formats
