// File-system changes by UTF-8 path on every platform: folders, writing a file, its time
// and MS-DOS attributes, replacing and deleting. Each answers whether it worked.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace zelt {

// Creates the folder and every missing parent; true when it exists afterwards.
bool MakeFolders(const std::string& path);
// Opens a new or truncated file for binary writing (nullptr on failure). Close with fclose.
std::FILE* OpenForWriting(const std::string& path);
// Last-write time in seconds since 1970-01-01 UTC.
std::optional<int64_t> FileWriteTime(const std::string& path);
bool SetFileWriteTime(const std::string& path, int64_t unixTime);
// MS-DOS attribute bits (read-only 0x01, hidden 0x02, system 0x04, archive 0x20); on POSIX
// only read-only means anything (the write bits).
std::optional<uint32_t> FileDosAttributes(const std::string& path);
bool SetFileDosAttributes(const std::string& path, uint32_t attributes);
// Moves `from` over `to`, replacing it (also across volumes on Windows).
bool ReplaceFileWith(const std::string& from, const std::string& to);
// Deletes a file, also a read-only one.
bool RemoveFile(const std::string& path);

}  // namespace zelt
