// CRC-16/XMODEM kernels: the byte-wise table (the reference), slice-by-16 tables for any
// processor, and carry-less multiplication folding where the processor has it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zelt::search {

// Byte-wise table update, one byte at a time.
uint16_t Crc16Bytewise(uint16_t crc, const unsigned char* p, size_t count);
// Sixteen bytes per step through sixteen tables; same value as the byte-wise table.
uint16_t Crc16Sliced(uint16_t crc, const unsigned char* p, size_t count);
// The fastest kernel this processor runs (what Crc16Update uses).
uint16_t Crc16Fast(uint16_t crc, const unsigned char* p, size_t count);

}  // namespace zelt::search
