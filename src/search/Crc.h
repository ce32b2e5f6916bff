// The program's checksums: CRC-32 (ISO-HDLC, as in zlib and ZIP) and CRC-16/XMODEM.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelt::search {

constexpr size_t kCrcBlockSingle = 32768;     // the single-file window
constexpr size_t kCrcBlockFolder = 1048576;   // the folder window
// The console tool's reads: measured fastest here, as each piece is still in the processor's
// cache when the sums run over it (a mapping of the file was slower: page faults).
constexpr size_t kCrcBlockConsole = 262144;

// Running CRC-32: start from 0; the value after each call is the CRC-32 of all bytes so far.
uint32_t Crc32Update(uint32_t crc, const void* data, size_t count);
// Running CRC-16/XMODEM, starting from 0.
uint16_t Crc16Update(uint16_t crc, const void* data, size_t count);

// Whole-file checksums read in blocks of `blockSize` bytes (the result does not depend on it).
// A file that cannot be opened gives 0, like an empty file.
uint32_t FileCrc32(const std::string& path, size_t blockSize = kCrcBlockFolder);
uint16_t FileCrc16(const std::string& path, size_t blockSize = kCrcBlockSingle);

// As FileCrc32, but says when the file could not be opened or read. `buffer` is reused
// between calls, so a folder of small files costs one allocation.
std::optional<uint32_t> TryFileCrc32(const std::string& path, std::vector<unsigned char>& buffer);
std::optional<uint16_t> TryFileCrc16(const std::string& path, std::vector<unsigned char>& buffer);
// Both sums in one reading of the file.
struct FileCrcs {
  uint32_t crc32 = 0;
  uint16_t crc16 = 0;
};
std::optional<FileCrcs> TryFileCrcs(const std::string& path, std::vector<unsigned char>& buffer);

// "CBF43926", "31C3": upper-case hexadecimal with leading zeros.
std::string Crc32Text(uint32_t crc);
std::string Crc16Text(uint16_t crc);

}  // namespace zelt::search
