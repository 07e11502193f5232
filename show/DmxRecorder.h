// Writes DMX frames as a SceneBank file: a 420-byte header, one record per
// frame (the first of each universe in full, the others as the difference to
// the frame before) and an 8-byte end record.
#pragma once

#include "AtomicFile.h"
#include "ShowTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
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
    void WriteRecord(std::uint32_t time, std::uint16_t kind, const std::uint8_t* data,
                     std::size_t size, std::size_t paddedSize);

    AtomicFile m_file;
    int m_universes;
    std::array<DmxLevels, kMaxUniverses> m_reference{};
    std::array<std::uint8_t, kMaxUniverses> m_firstFrame{};
    std::uint32_t m_totalTime = 0;
};
