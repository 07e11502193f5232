// The CRC-32 of zlib, PNG and Ethernet (reflected polynomial 0xEDB88320),
// which the journal puts on every record so that a torn or garbled record
// is told from a whole one.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
