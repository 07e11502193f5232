// How a journal file holds its records: an eight-byte mark, then frames,
// each the body's length (32 bits, little-endian), the body's CRC-32, and
// the body. A process that dies mid-write leaves a frame short or with a
// wrong checksum at the end; reading stops at the last whole frame, so the
// records before it count and the torn tail is left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t kJournalMarkSize = 8;
extern const std::uint8_t kJournalMark[kJournalMarkSize];
constexpr std::size_t kFrameHeaderSize = 8;

// The mark that begins a new journal file.
void AppendJournalMark(std::vector<std::uint8_t>& out);
void AppendFrame(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& body);

struct JournalFrame {
    const std::uint8_t* body;
    std::size_t size;
};

struct FrameScan {
    bool marked = false; // the bytes begin with the journal's mark
    std::vector<JournalFrame> frames;
    // Where the last whole frame ends; the bytes after it are a cut tail.
    std::size_t wholeBytes = 0;
};

// The frames point into data, which must outlive them.
FrameScan ScanFrames(const std::uint8_t* data, std::size_t size);
