// Helpers shared by the archive header readers (not part of the public interface).
#pragma once
#include <string>

#include "formats/Archive.h"
#include "formats/ArchiveFolders.h"

namespace zelt::formats {

// Non-ASCII bytes that form valid UTF-8 are taken as UTF-8 (archives made on Unix
// systems store names that way); anything else is read in `fallback`.
NameCodePage GuessCodePage(const std::string& bytes, NameCodePage fallback);

// Ends a walk: arranges the entries and sets the status.
void FinishListing(ArchiveListing& listing, const FolderSet& folders, const std::string& problem);

// A listing that failed with a reason.
ArchiveListing FailedListing(ArchiveKind kind, const std::string& problem);

// Turns MS-DOS attribute bits out of a Unix mode (read-only when the owner may not write).
uint32_t DosAttributesFromUnixMode(uint32_t mode);

// MS-DOS date and time (UTC) of a Unix time stamp; 0 outside the years 1980 to 2107.
uint32_t DosTimeFromUnix(uint32_t seconds);

std::string OffsetText(int64_t offset);

}  // namespace zelt::formats
