// The archivers the program carries inside itself (resources "CARRIED_ARJ", "CARRIED_CAB" ...):
// written to the temporary folder at start, deleted at exit. The user's own archiver beside the
// program comes first.
#pragma once
#include <string>

#include "formats/ArchiveCommand.h"

namespace zelt::formats {

// Writes every carried archiver into `tempFolder` (trailing backslash) and names the comment and
// list files of every archiver kind there. Later calls only count uses.
void StartCarriedArchivers(const std::string& tempFolder);
// Deletes what StartCarriedArchivers wrote once its last use ends.
void EndCarriedArchivers();

struct ArchiverChoice {
  std::string exe;       // empty when there is none
  std::string searched;  // the places looked at, for the message
  std::string commentFile, listFile;
};
// The user's archiver beside `programFolder` (trailing backslash), else the carried one.
ArchiverChoice ChooseArchiver(tArchiveExecute kind, const std::string& programFolder);

}  // namespace zelt::formats
