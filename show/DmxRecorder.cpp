/*
 * Records frames against m_reference, which holds the levels last written for each universe.
 * Create resets that state and reserves a zeroed header, WriteFrame appends one record per call,
 * and Close adds the end record and fills the header in. WriteFrame reports nothing: AtomicFile
 * remembers a failed write, and Close passes it on through Commit.
 */
#include "DmxRecorder.h"

#include "LittleEndian.h"

#include <cstring>

namespace {

constexpr std::uint16_t kFullFrame = 0x1200;
constexpr std::uint16_t kDeltaFrame = 0x1100;
constexpr int kMaxRun = 7;

// The first channel from j on whose level differs, or kChannelCount. Held
// steps leave most frames unchanged, so whole words are compared first.
int NextChange(const std::uint8_t* levels, const std::uint8_t* reference, int j) {
    for (; j + 8 <= kChannelCount; j += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, levels + j, 8);
        std::memcpy(&b, reference + j, 8);
        // The words differ somewhere in these eight channels; the byte loop below finds the exact
        // one, and also covers a tail shorter than eight.
        if (a != b)
            break;
    }
    while (j < kChannelCount && levels[j] == reference[j])
        ++j;
    return j;
}

} // namespace

dxDmxRecorder::dxDmxRecorder(int universes) : m_universes(universes) {
    for (int u = 0; u < m_universes && u < kMaxUniverses; ++u)
        m_firstFrame[u] = 1;
}

bool dxDmxRecorder::Create(const std::string& path) {
    if (!m_file.Create(path))
        return false;
    // Starting over here lets one recorder write several files: each universe in use begins the
    // new file with a full frame.
    for (int u = 0; u < kMaxUniverses; ++u) {
        m_reference[u].fill(0);
        m_firstFrame[u] = u < m_universes ? 1 : 0;
    }
    m_totalTime = 0;
    const std::uint8_t header[kHeaderSize] = {};
    return m_file.Write(header, sizeof header);
}

// paddedSize is what the record head states and what goes to the file, so it must be at least size
// and fit the buffer behind the eight head bytes.
void dxDmxRecorder::WriteRecord(std::uint32_t time, std::uint16_t kind, const std::uint8_t* data,
                                std::size_t size, std::size_t paddedSize) {
    // Head, data and zero padding leave in one piece.
    std::uint8_t record[8 + ((kMaxDeltaSize + 3) & ~std::size_t{3})] = {};
    Put32(record, time);
    Put16(record + 4, static_cast<std::uint16_t>(paddedSize));
    Put16(record + 6, kind);
    std::memcpy(record + 8, data, size);
    m_file.Write(record, 8 + paddedSize);
}

void dxDmxRecorder::WriteFrame(int universe, const std::uint8_t* levels, std::uint32_t time) {
    if (universe < 0 || universe >= m_universes || universe >= kMaxUniverses || !levels)
        return;
    auto u = static_cast<std::uint16_t>(universe);
    if (m_firstFrame[u]) {
        m_firstFrame[u] = 0;
        WriteRecord(time, static_cast<std::uint16_t>(kFullFrame + u), levels, kChannelCount,
                    kChannelCount);
        // The next frame is encoded against these levels, so they must match what the full record
        // holds.
        std::memcpy(m_reference[u].data(), levels, kChannelCount);
    } else {
        std::uint8_t encoded[kMaxDeltaSize];
        std::size_t size = EncodeDelta(encoded, levels, m_reference[u].data());
        // The size is rounded up to a multiple of four, so 5 encoded bytes take 8. A frame without
        // changes still gets a record, as its time counts: one end byte padded to 4, 12 bytes with
        // the head.
        WriteRecord(time, static_cast<std::uint16_t>(kDeltaFrame + u), encoded, size,
                    (size + 3) & ~std::size_t{3});
    }
    m_totalTime += time;
}

bool dxDmxRecorder::Close() {
    if (!m_file.IsOpen())
        return false;
    const std::uint8_t endRecord[8] = {};
    m_file.Write(endRecord, sizeof endRecord);
    // Taken after the end record is written, so the size in the header includes it.
    long size = m_file.Size();
    std::uint8_t header[kHeaderSize] = {};
    Put32(header, kHeaderSize);
    Put32(header + 4, static_cast<std::uint32_t>(size));
    Put32(header + 8, kHeaderSize);
    Put32(header + 12, m_totalTime);
    m_file.WriteAt(0, header, sizeof header);
    return m_file.Commit();
}

// Walks from change to change, turning the unchanged channels between into skips. With 70
// unchanged channels and then 3 changed ones, it writes 0x02 for 64 skipped, the control byte 0x66
// (3 << 5 | 6), and the three new levels.
std::size_t dxDmxRecorder::EncodeDelta(std::uint8_t* out, const std::uint8_t* levels,
                                       std::uint8_t* reference) {
    std::size_t pos = 0;
    std::uint32_t skip = 0; // unchanged channels not yet written
    int j = 0;
    for (;;) {
        int changed = NextChange(levels, reference, j);
        skip += static_cast<std::uint32_t>(changed - j);
        j = changed;
        if (j == kChannelCount)
            break;
        // The control byte has five bits for the skip, so larger distances are first brought down
        // to 0..31 by bytes of their own.
        while (skip > 31) {
            if (skip >= 512) {
                out[pos++] = 0x10;
                skip -= 512;
            } else {
                out[pos++] = static_cast<std::uint8_t>(skip / 32);
                skip %= 32;
            }
        }
        // A run of up to seven new levels behind a control byte holding
        // its length and the channels skipped before it.
        std::size_t control = pos++;
        int run = 0;
        // Eight changes in a row become a run of 7 and a run of 1 with skip 0. A run holds at
        // least one level, so a control byte is 0x20 or more and can't be taken for a skip byte or
        // the end byte.
        for (; run < kMaxRun && j < kChannelCount && levels[j] != reference[j]; ++run, ++j) {
            reference[j] = levels[j];
            out[pos++] = levels[j];
        }
        out[control] = static_cast<std::uint8_t>(run << 5 | skip);
        skip = 0;
    }
    // Unchanged channels after the last run are not written; the end byte covers them.
    out[pos++] = 0x00;
    return pos;
}
