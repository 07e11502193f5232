// Reads a SceneBank file back the way a player of such files would, checking
// every size and offset against the bytes that are really there.
#pragma once

#include "ShowTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// Decodes a whole file held in memory into one complete frame of levels per record, so that tests
// can compare what a reader would show. DecodeSceneBank walks the records with one running set of
// levels: a full record replaces it and a delta record goes through ApplySceneBankDelta on top of
// it, so records only make sense in file order. Each accepted record adds its time, its length and
// the resulting frame. The first check that fails sets the error and ends decoding, leaving the
// frames read until then.
struct SceneBankRecording {
    std::uint32_t headerSize = 0, fileSize = 0, firstRecord = 0, totalTime = 0;
    std::uint32_t recordTimes = 0; // the sum of the records' own times
    std::vector<DmxLevels> frames;
    std::vector<std::uint16_t> lengths;
    std::string error; // empty when the file is consistent
};

// Little-endian. The caller has to make sure that four bytes exist at the offset. The top byte is
// widened to unsigned first, because 0x80 or more shifted by 24 does not fit an int.
inline std::uint32_t SceneBankGet32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// Applies one delta record's data to levels; false when it runs past its data
// or past the last channel, or lacks its end byte.
inline bool ApplySceneBankDelta(const std::uint8_t* data, std::size_t length, DmxLevels& levels,
                                std::string& error) {
    std::size_t p = 0, channel = 0;
    for (;;) {
        if (p >= length) {
            error = "delta data without an end byte";
            return false;
        }
        std::uint8_t control = data[p++];
        if (control == 0x00)
            break;
        // The top three bits count the values that follow, the low five the channels to skip
        // before them. With a count of 0 the skip is in units of 32, so 0x03 0x23 moves 96 + 3
        // channels and sets channel index 99.
        std::size_t count = control >> 5, skip = control & 31u;
        if (count == 0) {
            channel += 32 * skip;
            continue;
        }
        channel += skip;
        // A long skip above may already have moved past the last channel; it writes nothing, so
        // the test waits until a run wants to store values.
        if (channel + count > kChannelCount || p + count > length) {
            error = "delta run past the frame";
            return false;
        }
        for (std::size_t i = 0; i < count; ++i)
            levels[channel++] = data[p++];
    }
    for (; p < length; ++p) {
        if (data[p] != 0x00) {
            error = "pad byte not 0";
            return false;
        }
    }
    return true;
}

inline SceneBankRecording DecodeSceneBank(const std::vector<std::uint8_t>& b) {
    SceneBankRecording r;
    if (b.size() < 428) {
        r.error = "shorter than a header and an end record";
        return r;
    }
    r.headerSize = SceneBankGet32(b, 0), r.fileSize = SceneBankGet32(b, 4);
    r.firstRecord = SceneBankGet32(b, 8), r.totalTime = SceneBankGet32(b, 12);
    if (r.headerSize != 420 || r.firstRecord != 420 || r.fileSize != b.size()) {
        r.error = "header sizes do not match the file";
        return r;
    }
    for (std::size_t i = 16; i < 420; ++i) {
        if (b[i] != 0) {
            r.error = "header padding not 0";
            return r;
        }
    }
    DmxLevels levels{};
    std::size_t at = r.firstRecord;
    for (;;) {
        // Without this bound a file that lacks its all-zero end record would be read past its last
        // byte.
        if (at + 8 > b.size()) {
            r.error = "no end record";
            return r;
        }
        std::uint32_t time = SceneBankGet32(b, at);
        auto length = static_cast<std::uint16_t>(b[at + 4] | b[at + 5] << 8);
        auto kind = static_cast<std::uint16_t>(b[at + 6] | b[at + 7] << 8);
        at += 8;
        if (time == 0 && length == 0 && kind == 0) {
            if (at != b.size())
                r.error = "bytes after the end record";
            break;
        }
        if (at + length > b.size()) {
            r.error = "record past the end of the file";
            return r;
        }
        // A delta is accepted only after some frame exists, so the first record has to be a full
        // one.
        if (kind == 0x1200 && length == kChannelCount) {
            std::copy(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 512,
                      levels.begin());
        } else if (kind == 0x1100 && length % 4 == 0 && !r.frames.empty()) {
            if (!ApplySceneBankDelta(b.data() + at, length, levels, r.error))
                return r;
        } else {
            r.error = "unexpected record kind or length";
            return r;
        }
        r.recordTimes += time;
        r.lengths.push_back(length);
        r.frames.push_back(levels);
        at += length;
    }
    if (r.error.empty() && r.totalTime != r.recordTimes)
        r.error = "total time is not the sum of the record times";
    return r;
}
