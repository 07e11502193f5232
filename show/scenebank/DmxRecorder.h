// Writes DMX frames as a SceneBank file: a 420-byte header, one record per
// frame (the first of each universe in full, the others as the difference to
// the frame before) and an 8-byte end record.
#pragma once

#include "AtomicFile.h"
#include "ShowTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class dxDmxRecorder {
public:
    static constexpr int kMaxUniverses = 4;
    static constexpr std::size_t kHeaderSize = 420;
    // Encoded size of a frame in which every channel changed, end byte included.
    static constexpr std::size_t kMaxDeltaSize = 587;

    explicit dxDmxRecorder(int universes);

    bool Create(const std::string& path);
    // Ignored for a universe out of range or without levels.
    void WriteFrame(int universe, const std::uint8_t* levels, std::uint32_t time);
    // The same levels count times in a row, as that many WriteFrame calls
    // would write them.
    void WriteFrames(int universe, const std::uint8_t* levels, std::uint32_t time,
                     std::uint32_t count);
    // Finishes the header and puts the file in place; false when any write
    // failed, and then no file is left behind.
    bool Close();
    const std::string& Error() const { return m_file.Error(); }

    // Encodes what changed from reference to levels into out (at least
    // kMaxDeltaSize bytes) and brings reference up to date. Returns the
    // encoded length, the closing 0x00 included.
    static std::size_t EncodeDelta(std::uint8_t* out, const std::uint8_t* levels,
                                   std::uint8_t* reference);

private:
    // Records collect in memory and reach the file in blocks of this size:
    // large enough to keep the writes few, small enough to stay in the cache
    // and to take few pages of memory to bring in. The block is not cleared,
    // so a short recording touches no more of it than it fills.
    static constexpr std::size_t kWriteBlock = std::size_t{1} << 18;
    // Room a record may take while it is being put together: the head, the
    // longest delta and what the encoder may write past its end.
    static constexpr std::size_t kRecordSpace = 8 + kMaxDeltaSize + 16;

    bool IsUniverse(int universe) const;
    std::uint8_t* Reserve(std::size_t size);
    void Flush();

    AtomicFile m_file;
    std::unique_ptr<std::uint8_t[]> m_buffer; // kWriteBlock bytes once a file is open
    std::size_t m_buffered = 0;
    std::size_t m_flushed = 0; // bytes handed to the file
    int m_universes;
    std::array<DmxLevels, kMaxUniverses> m_reference{};
    std::array<std::uint8_t, kMaxUniverses> m_firstFrame{};
    std::uint32_t m_totalTime = 0;
};
