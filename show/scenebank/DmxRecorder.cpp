#include "DmxRecorder.h"

#include "ChangedChannels.h"
#include "LittleEndian.h"

#include <cstring>

namespace {

constexpr std::uint16_t kFullFrame = 0x1200;
constexpr std::uint16_t kDeltaFrame = 0x1100;
constexpr int kMaxRun = 7;
// Bytes the encoder may write past the encoded length.
constexpr std::size_t kEncoderSlack = 8;

int LowestSetBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return __builtin_ctzll(bits);
#else
    int n = 0;
    for (; !(bits & 1); bits >>= 1)
        ++n;
    return n;
#endif
}

// EncodeDelta for an out with kEncoderSlack spare bytes: the new levels of a
// run are copied eight at a time, whatever the length of the run.
std::size_t EncodeDeltaWithSlack(std::uint8_t* out, const std::uint8_t* levels,
                                 std::uint8_t* reference) {
    ChannelMask changed;
    FindChangedChannels(levels, reference, changed);
    std::size_t pos = 0;
    std::uint32_t skip = 0; // unchanged channels not yet written
    int j = 0;
    while (j < kChannelCount) {
        std::uint64_t ahead = ChangedFrom(changed, j);
        if (!ahead) {
            const int unchanged = kChannelCount - j < 64 ? kChannelCount - j : 64;
            skip += static_cast<std::uint32_t>(unchanged);
            j += unchanged;
            continue;
        }
        // The channels past the last one are never marked, so j stays in range.
        if (const int gap = LowestSetBit(ahead)) {
            skip += static_cast<std::uint32_t>(gap);
            j += gap;
            ahead = ChangedFrom(changed, j);
        }
        // Fewer than 512 channels lie before a change: one skip byte will do.
        if (skip > 31) {
            out[pos++] = static_cast<std::uint8_t>(skip / 32);
            skip %= 32;
        }
        // A run of up to seven new levels behind a control byte holding its
        // length and the channels skipped before it.
        const int run = LowestSetBit(~ahead | 1u << kMaxRun);
        out[pos++] = static_cast<std::uint8_t>(run << 5 | skip);
        if (j + 8 <= kChannelCount)
            std::memcpy(out + pos, levels + j, 8);
        else
            for (int k = 0; k < run; ++k)
                out[pos + k] = levels[j + k];
        pos += static_cast<std::size_t>(run);
        j += run;
        skip = 0;
        if (run < kMaxRun)
            continue;
        // Where every channel changes, runs of seven follow each other: eight
        // of them at a time while the window shows 56 more changed channels.
        constexpr std::uint64_t kEightRuns = (std::uint64_t{1} << 8 * kMaxRun) - 1;
        while (j + 64 <= kChannelCount && (ChangedFrom(changed, j) & kEightRuns) == kEightRuns) {
#pragma GCC unroll 8
            for (int r = 0; r < 8; ++r) {
                out[pos + 8 * r] = kMaxRun << 5;
                std::memcpy(out + pos + 8 * r + 1, levels + j + kMaxRun * r, 8);
            }
            pos += 8 * (1 + kMaxRun);
            j += 8 * kMaxRun;
        }
    }
    out[pos++] = 0x00;
    // Every changed channel takes its new level, the others have it already.
    std::memmove(reference, levels, kChannelCount);
    return pos;
}

} // namespace

dxDmxRecorder::dxDmxRecorder(int universes) : m_universes(universes) {
    for (int u = 0; u < m_universes && u < kMaxUniverses; ++u)
        m_firstFrame[u] = 1;
}

bool dxDmxRecorder::Create(const std::string& path) {
    // Frames are gathered into blocks of kWriteBlock here already.
    if (!m_file.Create(path, FileBuffering::WriteThrough))
        return false;
    for (int u = 0; u < kMaxUniverses; ++u) {
        m_reference[u].fill(0);
        m_firstFrame[u] = u < m_universes ? 1 : 0;
    }
    m_totalTime = 0;
    if (!m_buffer)
        m_buffer.reset(new std::uint8_t[kWriteBlock]);
    m_buffered = 0;
    m_flushed = 0;
    std::memset(Reserve(kHeaderSize), 0, kHeaderSize); // the header's place, filled in by Close
    m_buffered += kHeaderSize;
    return true;
}

bool dxDmxRecorder::IsUniverse(int universe) const {
    return universe >= 0 && universe < m_universes && universe < kMaxUniverses;
}

std::uint8_t* dxDmxRecorder::Reserve(std::size_t size) {
    if (m_buffered + size > kWriteBlock)
        Flush();
    return m_buffer.get() + m_buffered;
}

void dxDmxRecorder::Flush() {
    m_file.Write(m_buffer.get(), m_buffered);
    m_flushed += m_buffered;
    m_buffered = 0;
}

void dxDmxRecorder::WriteFrame(int universe, const std::uint8_t* levels, std::uint32_t time) {
    if (!IsUniverse(universe) || !levels || !m_file.IsOpen())
        return;
    auto u = static_cast<std::uint16_t>(universe);
    std::uint8_t* record = Reserve(kRecordSpace);
    std::size_t size = kChannelCount;
    std::uint16_t kind = kFullFrame;
    if (m_firstFrame[u]) {
        m_firstFrame[u] = 0;
        std::memcpy(record + 8, levels, kChannelCount);
        std::memcpy(m_reference[u].data(), levels, kChannelCount);
    } else {
        kind = kDeltaFrame;
        const std::size_t encoded = EncodeDeltaWithSlack(record + 8, levels, m_reference[u].data());
        size = (encoded + 3) & ~std::size_t{3};
        std::memset(record + 8 + encoded, 0, size - encoded);
    }
    Put32(record, time);
    Put16(record + 4, static_cast<std::uint16_t>(size));
    Put16(record + 6, static_cast<std::uint16_t>(kind + u));
    m_buffered += 8 + size;
    m_totalTime += time;
}

void dxDmxRecorder::WriteFrames(int universe, const std::uint8_t* levels, std::uint32_t time,
                                std::uint32_t count) {
    if (count == 0)
        return;
    WriteFrame(universe, levels, time);
    if (!IsUniverse(universe) || !levels || !m_file.IsOpen())
        return;
    // The levels are the reference now, so every further frame is a delta
    // record with nothing but the end byte and its padding.
    std::uint8_t unchanged[12] = {};
    Put32(unchanged, time);
    Put16(unchanged + 4, 4);
    Put16(unchanged + 6, static_cast<std::uint16_t>(kDeltaFrame + universe));
    for (std::uint32_t i = 1; i < count; ++i) {
        std::memcpy(Reserve(sizeof unchanged), unchanged, sizeof unchanged);
        m_buffered += sizeof unchanged;
        m_totalTime += time;
    }
}

bool dxDmxRecorder::Close() {
    if (!m_file.IsOpen())
        return false;
    std::memset(Reserve(8), 0, 8); // the end record
    m_buffered += 8;
    std::uint8_t header[kHeaderSize] = {};
    Put32(header, kHeaderSize);
    Put32(header + 4, static_cast<std::uint32_t>(m_flushed + m_buffered));
    Put32(header + 8, kHeaderSize);
    Put32(header + 12, m_totalTime);
    // A recording still wholly in memory gets its header in place and
    // reaches the file in one write; a longer one goes back for it.
    if (m_flushed == 0) {
        std::memcpy(m_buffer.get(), header, sizeof header);
        Flush();
    } else {
        Flush();
        m_file.WriteAt(0, header, sizeof header);
    }
    return m_file.Commit();
}

std::size_t dxDmxRecorder::EncodeDelta(std::uint8_t* out, const std::uint8_t* levels,
                                       std::uint8_t* reference) {
    std::uint8_t encoded[kMaxDeltaSize + kEncoderSlack];
    const std::size_t size = EncodeDeltaWithSlack(encoded, levels, reference);
    std::memcpy(out, encoded, size);
    return size;
}
