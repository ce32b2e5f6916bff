// Packing and unpacking ZIP archives (libzip with zlib): stored names, level, comment,
// traditional ZIP encryption, MS-DOS attributes and times, UTF-8 names; unpacking only
// to names that stay inside the target folder, with the five overwrite modes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "search/DirEnum.h"

namespace zelt::formats {

struct ZipPackItem {
  std::string diskPath;    // full path
  std::string storedName;  // relative, '/' between folders, '/' at the end of a folder
  bool folder = false;
  uint64_t size = 0;
};

struct ZipPackPlan {
  std::vector<ZipPackItem> items;
  uint64_t totalBytes = 0;
};

// The chosen files, stored by their names (one file, or several of one folder).
ZipPackPlan PlanZipFiles(const std::vector<std::string>& files);
// Every file of `folder`; with `subfolders` also those below it, stored with their relative
// paths, empty folders kept. Links are not followed. Empty when there is nothing to pack.
ZipPackPlan PlanZipFolder(const std::string& folder, bool subfolders,
                          const search::DirEnumerator& dirs = search::SystemDirEnumerator());

struct ZipPackOptions {
  int level = 6;          // 0 stores, 1-9 deflate levels
  std::string comment;    // the archive comment
  std::string password;   // traditional ZIP encryption when not empty
};

// Called with the bytes done and the total; answering false stops the work.
using ZipProgress = std::function<bool(uint64_t done, uint64_t total)>;

struct ZipResult {
  bool ok = false;
  bool stopped = false;  // the progress callback asked to stop
  std::string error;     // English, names the file concerned
  uint64_t files = 0;    // files packed or unpacked
};

// Writes a new archive through a temporary file beside it; an old archive of that name is
// replaced only when the new one is complete and kept as it was otherwise.
ZipResult ZipPack(const std::string& archive, const ZipPackPlan& plan, const ZipPackOptions& options,
                  const ZipProgress& progress = {});

enum tZipOverwrite : uint8_t { zoPrompt = 0, zoAlways = 1, zoNever = 2, zoIfNewer = 3, zoIfOlder = 4 };

struct ZipUnpackItem {
  uint64_t index = 0;
  std::string path;      // safe relative path, '/' between folders
  bool folder = false;
  bool encrypted = false;
  uint64_t size = 0;
  int64_t mtime = 0;     // seconds since 1970 (UTC)
  uint32_t attributes = 0;  // MS-DOS bits
};

struct ZipSkipped {
  std::string name;     // as stored (UTF-8)
  std::string problem;  // why it is not unpacked
};

struct ZipUnpackPlan {
  bool ok = false;
  std::string error;
  std::vector<ZipUnpackItem> items;
  std::vector<ZipSkipped> skipped;
  uint64_t totalBytes = 0;
};

// Reads the archive's directory and decides what may be unpacked (entries with unsafe names
// or links are skipped and listed).
ZipUnpackPlan PlanZipUnpack(const std::string& archive);
ZipUnpackPlan PlanZipUnpackBuffer(const void* data, size_t size);

// Asked in the Prompt mode for an existing file: 0 stop, 1 replace, 2 save under a copy name.
using ZipAsk = std::function<int(const std::string& existingPath)>;

struct ZipUnpackOptions {
  tZipOverwrite overwrite = zoAlways;
  std::string password;
  ZipAsk ask;
  std::string copyWord = "Copy";  // the word of the numbered copy names
};

struct ZipUnpackResult : ZipResult {
  uint64_t kept = 0;                 // existing files left as they were
  std::vector<ZipSkipped> skipped;   // unsafe names
};

ZipUnpackResult ZipUnpack(const std::string& archive, const std::string& target, const ZipUnpackOptions& options,
                          const ZipProgress& progress = {});

// Wipes a password or other secret held in a string.
void WipeSecret(std::string& secret);

}  // namespace zelt::formats
