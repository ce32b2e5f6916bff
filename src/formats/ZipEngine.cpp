/*
 * Packs files into ZIP archives and unpacks them through libzip. For packing, PlanZipFiles or
 * PlanZipFolder list disk paths with stored names and sizes; ZipPack adds each to a truncated
 * archive with attributes, time, compression and optional encryption, and libzip writes it all
 * during zip_close. For unpacking, PlanEntries lists the entries, leaving out links and names that
 * CheckZipName rejects. ZipUnpack then extracts each file into a ".zelt-part" file, replaces the
 * target with it and restores time and attributes. A ProgressState shared with the callbacks and
 * the extract loop lets a false from the caller's progress stop either operation.
 */
#include "formats/ZipEngine.h"

#define ZIP_STATIC  // libzip is linked statically everywhere
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/File.h"
#include "base/FileOps.h"
#include "base/Utf.h"
#include "formats/Archive.h"
#include "formats/ZipNames.h"
#include "shell/CopyName.h"

namespace zelt::formats {
namespace {

using search::DirEntry;
using search::kPathDelimiter;

// Data layout read and written here: a flags byte, and when bit 0 is set, the modification time as
// 4 little-endian bytes of seconds.
constexpr uint16_t kExtendedTime = 0x5455;  // UT extra field: flags, then UTC times
constexpr size_t kChunk = 256 * 1024;

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Used only to compare the archive path with the paths to pack: slashes are unified and ASCII
// letters lowered, while other characters compare as they are.
std::string Lower(std::string s) {
  std::replace(s.begin(), s.end(), '/', '\\');
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string LibzipError(zip_error_t* error) { return zip_error_strerror(error); }

// Covers the whole file (start 0, length -1). On Windows it goes through the wide-character path,
// so UTF-8 names convert to the system's file names.
zip_source_t* FileSource(const std::string& path, zip_error_t* error) {
#ifdef _WIN32
  return zip_source_win32w_create(Utf8ToWide(path).c_str(), 0, -1, error);
#else
  return zip_source_file_create(path.c_str(), 0, -1, error);
#endif
}

// Opens an archive through the wide-character file source on Windows.
zip_t* OpenArchive(const std::string& path, int flags, std::string& problem) {
  // When opening fails the source is freed here, since the archive never took it. problem gets
  // libzip's text and the result is null.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = FileSource(path, &error);
  zip_t* za = source ? zip_open_from_source(source, flags, &error) : nullptr;
  if (!za) {
    if (source) zip_source_free(source);
    problem = LibzipError(&error);
  }
  zip_error_fini(&error);
  return za;
}

// Discarding closes without writing anything. ZipPack releases the pointer after a successful
// zip_close, which has already freed the archive.
struct ArchiveCloser {
  void operator()(zip_t* za) const { zip_discard(za); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

// Progress and stop requests from libzip's callbacks.
struct ProgressState {
  const ZipProgress* progress;
  uint64_t total;
  // Latched to true once progress returns false. OnCancel then makes libzip abort, and the extract
  // loop stops.
  bool stopped = false;
};

void OnProgress(zip_t*, double fraction, void* state) {
  auto* s = static_cast<ProgressState*>(state);
  if (!s->stopped && *s->progress && !(*s->progress)(uint64_t(fraction * double(s->total)), s->total)) s->stopped = true;
}

int OnCancel(zip_t*, void* state) { return static_cast<ProgressState*>(state)->stopped ? 1 : 0; }

bool AddItem(zip_t* za, const ZipPackItem& item, const ZipPackOptions& options, std::string& problem) {
  zip_int64_t index;
  // A folder item needs an existing directory, and a file item an existing path that is not a
  // directory.
  if (!(item.folder ? IsDirectory(item.diskPath) : FileExists(item.diskPath) && !IsDirectory(item.diskPath))) {
    problem = item.diskPath + ": no such " + (item.folder ? "folder" : "file");
    return false;
  }
  if (item.folder) {
    index = zip_dir_add(za, item.storedName.c_str(), ZIP_FL_ENC_UTF_8);
  } else {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = FileSource(item.diskPath, &error);
    // ZIP_FL_OVERWRITE makes a later item with the same stored name replace the earlier entry. The
    // source is freed here only when adding failed; on success the archive owns it.
    index = source ? zip_file_add(za, item.storedName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (!source) problem = item.diskPath + ": " + LibzipError(&error);
    if (source && index < 0) zip_source_free(source);
    zip_error_fini(&error);
    if (!source) return false;
  }
  if (index < 0) {
    problem = item.diskPath + ": " + zip_strerror(za);
    return false;
  }
  const auto i = zip_uint64_t(index);
  // Masked to the DOS read-only, hidden, system, directory and archive bits. When the attributes
  // cannot be read, 0x10 for folders or 0x20 for files is used.
  const uint32_t attributes = FileDosAttributes(item.diskPath).value_or(item.folder ? 0x10 : 0x20) & 0x37;
  zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_DOS, attributes);
  if (const auto mtime = FileWriteTime(item.diskPath)) {
    zip_file_set_mtime(za, i, time_t(*mtime), 0);
    const uint32_t t = uint32_t(*mtime);
    // Also stored as a UT field with flag 1 and a 32-bit little-endian time, which EntryTime reads
    // back before the DOS time.
    const zip_uint8_t ut[5] = {1, zip_uint8_t(t), zip_uint8_t(t >> 8), zip_uint8_t(t >> 16), zip_uint8_t(t >> 24)};
    zip_file_extra_field_set(za, i, kExtendedTime, ZIP_EXTRA_FIELD_NEW, ut, sizeof ut, ZIP_FL_LOCAL | ZIP_FL_CENTRAL);
  }
  if (item.folder) return true;
  // Level 0 stores; levels 1 to 9 deflate at that level. A password adds traditional PKWARE
  // encryption to files only.
  const int level = std::clamp(options.level, 0, 9);
  if (zip_set_file_compression(za, i, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, zip_uint32_t(level)) < 0 ||
      (!options.password.empty() && zip_file_set_encryption(za, i, ZIP_EM_TRAD_PKWARE, options.password.c_str()) < 0)) {
    problem = item.diskPath + ": " + zip_strerror(za);
    return false;
  }
  return true;
}

bool IsValidUtf8(const std::string& s) { return Utf16ToUtf8(Utf8ToUtf16(s)) == s; }

// The entry's name as UTF-8: flagged or valid UTF-8 as it is, else the OEM code page.
std::string EntryName(zip_t* za, zip_uint64_t index) {
  // An entry without a name gives an empty string, which CheckZipName then judges.
  const char* raw = zip_get_name(za, index, ZIP_FL_ENC_RAW);
  if (!raw) return "";
  const std::string bytes = raw;
  if (IsValidUtf8(bytes)) return bytes;
  const char* guessed = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
  const char* strict = zip_get_name(za, index, ZIP_FL_ENC_STRICT);
  // A Unicode path field gives a name that differs from the strict reading.
  if (guessed && strict && std::strcmp(guessed, strict) != 0) return guessed;
  return ArchiveTextToUtf8(bytes, NameCodePage::Oem866);
}

int64_t EntryTime(zip_t* za, zip_uint64_t index, const zip_stat_t& st) {
  for (zip_flags_t where : {ZIP_FL_CENTRAL, ZIP_FL_LOCAL}) {
    zip_uint16_t len = 0;
    const zip_uint8_t* ut = zip_file_extra_field_get_by_id(za, index, kExtendedTime, 0, &len, where);
    // The central field is tried first, then the local one. The 32 bits are sign-extended, so
    // times before 1970 come out negative. Without the field the stat time is used, else 0.
    if (ut && len >= 5 && (ut[0] & 1))
      return int64_t(int32_t(uint32_t(ut[1]) | uint32_t(ut[2]) << 8 | uint32_t(ut[3]) << 16 | uint32_t(ut[4]) << 24));
  }
  return (st.valid & ZIP_STAT_MTIME) ? int64_t(st.mtime) : 0;
}

void PlanEntries(zip_t* za, ZipUnpackPlan& plan) {
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t n = 0; n < count; ++n) {
    const auto index = zip_uint64_t(n);
    zip_stat_t st;
    // Entries that cannot be stat-ed are left out without a skip reason.
    if (zip_stat_index(za, index, 0, &st) < 0) continue;
    const std::string name = EntryName(za, index);
    zip_uint8_t opsys = 0;
    zip_uint32_t external = 0;
    zip_file_get_external_attributes(za, index, 0, &opsys, &external);
    // For entries made on Unix, the top 16 bits of the external attributes hold the file mode;
    // type 0120000 is a symbolic link.
    const uint32_t mode = external >> 16;
    if (opsys == ZIP_OPSYS_UNIX && (mode & 0170000) == 0120000) {
      plan.skipped.push_back({name, "is a link"});
      continue;
    }
    const SafeZipName safe = CheckZipName(name);
    if (!safe.ok()) {
      plan.skipped.push_back({name, safe.problem});
      continue;
    }
    ZipUnpackItem item;
    item.index = index;
    item.path = safe.path;
    item.folder = !name.empty() && (name.back() == '/' || name.back() == '\\');
    item.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    // Folders and entries whose size is unknown count 0 toward totalBytes.
    item.size = item.folder ? 0 : ((st.valid & ZIP_STAT_SIZE) ? st.size : 0);
    item.mtime = EntryTime(za, index, st);
    // Keeps the DOS read-only, hidden, system and archive bits. A Unix mode without the owner's
    // write bit (0200) adds read-only.
    item.attributes = external & 0x27;
    if (opsys == ZIP_OPSYS_UNIX && mode != 0 && !(mode & 0200)) item.attributes |= 0x01;
    plan.totalBytes += item.size;
    plan.items.push_back(std::move(item));
  }
  // Set even when entries were skipped; the skipped list tells which and why.
  plan.ok = true;
}

// Stored paths use '/', which is turned into the platform's delimiter.
std::string DiskPath(const std::string& target, const std::string& relative) {
  std::string path = search::WithPathDelimiter(target) + relative;
  if (kPathDelimiter != '/') std::replace(path.begin(), path.end(), '/', kPathDelimiter);
  return path;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Whether an existing file gives way to the entry; `path` may become a copy name.
enum class Decision { Write, Keep, Stop };
// Without an existing file the entry is always written. zoIfNewer writes only when the entry's
// time is later than the file's, zoIfOlder only when earlier.
Decision Decide(const ZipUnpackItem& item, std::string& path, const ZipUnpackOptions& options) {
  const auto existing = FileWriteTime(path);
  if (!existing) return Decision::Write;
  switch (options.overwrite) {
    case zoAlways: return Decision::Write;
    case zoNever: return Decision::Keep;
    case zoIfNewer: return item.mtime > *existing ? Decision::Write : Decision::Keep;
    case zoIfOlder: return item.mtime < *existing ? Decision::Write : Decision::Keep;
    default: break;
  }
  // For other modes the caller answers: 1 overwrites, and 2 writes under a copy name not taken by
  // a file or folder. Any other answer, including 0 when there is no ask function, stops the whole
  // unpack.
  const int answer = options.ask ? options.ask(path) : 0;
  if (answer == 1) return Decision::Write;
  if (answer != 2) return Decision::Stop;
  path = UniqueCopyName(path, options.copyWord, [](const std::string& p) { return FileExists(p) || IsDirectory(p); });
  return Decision::Write;
}

// Extracts one entry into `part`; false with `problem` set on any read or write error.
bool ExtractTo(zip_t* za, const ZipUnpackItem& item, const std::string& part, ProgressState& state, uint64_t& done,
               std::string& problem) {
  zip_file_t* zf = zip_fopen_index(za, item.index, 0);
  if (!zf) {
    problem = zip_strerror(za);
    return false;
  }
  std::FILE* out = OpenForWriting(part);
  if (!out) {
    zip_fclose(zf);
    problem = "cannot be written";
    return false;
  }
  std::vector<char> buffer(kChunk);
  bool ok = true;
  for (;;) {
    const zip_int64_t got = zip_fread(zf, buffer.data(), buffer.size());
    if (got < 0) {
      problem = zip_file_strerror(zf);
      ok = false;
      break;
    }
    if (got == 0) break;
    if (std::fwrite(buffer.data(), 1, size_t(got), out) != size_t(got)) {
      problem = "cannot be written (disk full?)";
      ok = false;
      break;
    }
    done += uint64_t(got);
    // done runs across all entries, so progress sees the overall count against the plan total. A
    // false answer marks the state stopped.
    if (*state.progress && !(*state.progress)(done, state.total)) {
      state.stopped = true;
      ok = false;
      break;
    }
  }
  zip_fclose(zf);
  // A failed close counts as a write error only when nothing failed before, so the first problem
  // is the one reported.
  if (std::fclose(out) != 0 && ok) {
    problem = "cannot be written";
    ok = false;
  }
  return ok;
}

// Files in name order, then the subfolders; a folder gets an entry of its own only when
// it is empty, so unpacking recreates it. Links are not followed.
void WalkFolder(const search::DirEnumerator& dirs, const std::string& disk, const std::string& stored, bool subfolders,
                ZipPackPlan& plan) {
  // Reparse points are left out so links are not followed. Sorting by byte order of the names
  // makes the archive order repeatable.
  std::vector<DirEntry> entries;
  dirs.ForEach(disk, true, [&](const DirEntry& e) {
    if (e.name != "." && e.name != ".." && !(e.attributes & search::kAttrReparsePoint)) entries.push_back(e);
    return true;
  });
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  for (const DirEntry& e : entries) {
    if (e.attributes & search::kAttrDirectory) continue;
    plan.items.push_back({disk + e.name, stored + e.name, false, e.size});
    plan.totalBytes += e.size;
  }
  if (!subfolders) return;
  for (const DirEntry& e : entries) {
    if (!(e.attributes & search::kAttrDirectory)) continue;
    // A folder gets its own entry only when the walk below it added nothing. A folder holding only
    // empty subfolders therefore gets entries for those subfolders and not for itself.
    const size_t before = plan.items.size();
    WalkFolder(dirs, disk + e.name + kPathDelimiter, stored + e.name + "/", subfolders, plan);
    if (plan.items.size() == before) plan.items.push_back({disk + e.name, stored + e.name + "/", true, 0});
  }
}

}  // namespace

ZipPackPlan PlanZipFiles(const std::vector<std::string>& files) {
  ZipPackPlan plan;
  for (const auto& f : files) {
    // Stored under the file name alone, with size 0 when it cannot be read. Two files with the
    // same name leave only the later one in the archive.
    ZipPackItem item{f, NameOf(f), false, uint64_t(FileSizeOf(f).value_or(0))};
    plan.totalBytes += item.size;
    plan.items.push_back(std::move(item));
  }
  return plan;
}

ZipPackPlan PlanZipFolder(const std::string& folder, bool subfolders, const search::DirEnumerator& dirs) {
  ZipPackPlan plan;
  WalkFolder(dirs, search::WithPathDelimiter(folder), "", subfolders, plan);
  // A plan holding only folders is emptied, so ZipPack reports nothing to pack.
  if (std::none_of(plan.items.begin(), plan.items.end(), [](const ZipPackItem& i) { return !i.folder; })) plan.items.clear();
  return plan;
}

ZipResult ZipPack(const std::string& archive, const ZipPackPlan& plan, const ZipPackOptions& options,
                  const ZipProgress& progress) {
  ZipResult result;
  if (plan.items.empty()) {
    result.error = "nothing to pack";
    return result;
  }
  // Packing the archive into itself is refused, with paths compared after Lower.
  for (const auto& item : plan.items)
    if (Lower(item.diskPath) == Lower(archive)) {
      result.error = archive + ": the archive is one of the files to pack";
      return result;
    }
  // ZIP_TRUNCATE starts from an empty archive, so the entries of an existing archive are dropped
  // when it is written.
  ArchivePtr za(OpenArchive(archive, ZIP_CREATE | ZIP_TRUNCATE, result.error));
  if (!za) {
    result.error = archive + ": " + result.error;
    return result;
  }
  for (const auto& item : plan.items) {
    // On a failing item the archive pointer discards everything, so no archive is written.
    if (!AddItem(za.get(), item, options, result.error)) return result;
    if (!item.folder) ++result.files;
  }
  if (!options.comment.empty() &&
      zip_set_archive_comment(za.get(), options.comment.data(), zip_uint16_t(std::min<size_t>(options.comment.size(), 65535))) < 0) {
    result.error = archive + ": " + zip_strerror(za.get());
    return result;
  }
  // Registered just before zip_close because that is where libzip compresses and writes. state
  // must stay alive until zip_close returns.
  ProgressState state{&progress, plan.totalBytes};
  zip_register_progress_callback_with_state(za.get(), 0.001, OnProgress, nullptr, &state);
  zip_register_cancel_callback_with_state(za.get(), OnCancel, nullptr, &state);
  if (zip_close(za.get()) < 0) {
    result.stopped = state.stopped;
    result.error = state.stopped ? "stopped" : archive + ": " + zip_strerror(za.get());
    result.files = 0;
    return result;  // the archive's temporary file is removed by the discard
  }
  // On success zip_close has freed the archive, so the pointer must not discard it.
  za.release();
  result.ok = true;
  return result;
}

ZipUnpackPlan PlanZipUnpack(const std::string& archive) {
  ZipUnpackPlan plan;
  ArchivePtr za(OpenArchive(archive, ZIP_RDONLY, plan.error));
  if (za) PlanEntries(za.get(), plan);
  return plan;
}

ZipUnpackPlan PlanZipUnpackBuffer(const void* data, size_t size) {
  ZipUnpackPlan plan;
  zip_error_t error;
  zip_error_init(&error);
  // The buffer is not freed by libzip, so the caller's data must stay valid until this returns. On
  // success, discarding the archive frees the source.
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  zip_t* za = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (za) {
    PlanEntries(za, plan);
    zip_discard(za);
  } else {
    if (source) zip_source_free(source);
    plan.error = LibzipError(&error);
  }
  zip_error_fini(&error);
  return plan;
}

ZipUnpackResult ZipUnpack(const std::string& archive, const std::string& target, const ZipUnpackOptions& options,
                          const ZipProgress& progress) {
  ZipUnpackResult result;
  ArchivePtr za(OpenArchive(archive, ZIP_RDONLY, result.error));
  if (!za) {
    result.error = archive + ": " + result.error;
    return result;
  }
  ZipUnpackPlan plan;
  // Planned from the already opened archive, so indexes match the entries being extracted.
  PlanEntries(za.get(), plan);
  result.skipped = plan.skipped;
  // One password applies to every encrypted entry.
  if (!options.password.empty()) zip_set_default_password(za.get(), options.password.c_str());
  if (!MakeFolders(target)) {
    result.error = target + ": the folder cannot be created";
    return result;
  }
  ProgressState state{&progress, plan.totalBytes};
  uint64_t done = 0;
  for (const auto& item : plan.items) {
    std::string path = DiskPath(target, item.path);
    if (item.folder) {
      if (!MakeFolders(path)) {
        result.error = path + ": the folder cannot be created";
        return result;
      }
      continue;
    }
    // The parent folders must be creatable, and the target must not be an existing folder.
    if (!MakeFolders(ParentOf(path)) || IsDirectory(path)) {
      result.error = path + ": cannot be written";
      return result;
    }
    const Decision decision = Decide(item, path, options);
    if (decision == Decision::Stop) {
      result.stopped = true;
      result.error = "stopped";
      return result;
    }
    if (decision == Decision::Keep) {
      ++result.kept;
      // Kept files still count toward done, so later progress is measured against the whole plan.
      done += item.size;
      continue;
    }
    // Written beside the target first, so a wrong password or a damaged entry loses nothing.
    const std::string part = path + ".zelt-part";
    std::string problem;
    // On failure the part file is removed and any existing target stays as it was.
    if (!ExtractTo(za.get(), item, part, state, done, problem) || !ReplaceFileWith(part, path)) {
      RemoveFile(part);
      result.stopped = state.stopped;
      result.error = state.stopped ? "stopped" : path + ": " + (problem.empty() ? "cannot be written" : problem);
      return result;
    }
    SetFileWriteTime(path, item.mtime);
    // Attributes are set only when read-only, hidden or system bits are present; the archive bit
    // alone changes nothing.
    if (item.attributes & 0x07) SetFileDosAttributes(path, item.attributes);
    ++result.files;
  }
  // Folders get their times after their files were written into them.
  for (const auto& item : plan.items)
    if (item.folder) SetFileWriteTime(DiskPath(target, item.path), item.mtime);
  result.ok = true;
  return result;
}

void WipeSecret(std::string& secret) {
  // Writes through a volatile pointer so the zeroing counts as observable and is not dropped
  // before clear.
  volatile char* p = secret.empty() ? nullptr : &secret[0];
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

}  // namespace zelt::formats
