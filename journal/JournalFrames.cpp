/*
 * Lays records out as frames in a buffer and finds them again in a file's bytes. AppendFrame and
 * ScanFrames share the header layout, length at offset 0 and checksum at 4, so a change to one
 * needs the other.
 */
#include "JournalFrames.h"

#include "Crc32.h"
#include "LittleEndian.h"

#include <cstring>

// The last byte numbers the layout.
const std::uint8_t kJournalMark[kJournalMarkSize] = {'R', 'V', 'J', 'O', 'U', 'R', 'N', 1};

void AppendJournalMark(std::vector<std::uint8_t>& out) {
    out.insert(out.end(), kJournalMark, kJournalMark + kJournalMarkSize);
}

void AppendFrame(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& body) {
    std::uint8_t header[kFrameHeaderSize];
    Put32(header, static_cast<std::uint32_t>(body.size()));
    Put32(header + 4, Crc32(body.data(), body.size()));
    out.insert(out.end(), header, header + kFrameHeaderSize);
    out.insert(out.end(), body.begin(), body.end());
}

// The length is checked against the bytes left before the checksum is
// computed, so a garbled length costs nothing to refuse.
FrameScan ScanFrames(const std::uint8_t* data, std::size_t size) {
    FrameScan scan;
    if (size < kJournalMarkSize || std::memcmp(data, kJournalMark, kJournalMarkSize) != 0)
        return scan;
    scan.marked = true;
    std::size_t at = kJournalMarkSize;
    scan.wholeBytes = at;
    while (size - at >= kFrameHeaderSize) {
        std::uint32_t length = Get32(data + at);
        std::uint32_t crc = Get32(data + at + 4);
        const std::uint8_t* body = data + at + kFrameHeaderSize;
        // A zero length is refused because the CRC-32 of no bytes is 0, so a run of zero bytes
        // would otherwise pass as whole empty frames.
        if (length == 0 || length > size - at - kFrameHeaderSize || Crc32(body, length) != crc)
            break;
        scan.frames.push_back({body, length});
        // After the mark, a frame with a 5-byte body moves at from 8 to 21.
        at += kFrameHeaderSize + length;
        scan.wholeBytes = at;
    }
    return scan;
}
