/*
 * XORs a table with its base, so that unchanged channels become 0, and packs the result as runs;
 * reading unpacks the runs and XORs with the base again, which restores the table. The base is not
 * stored, so the reader must pass the same one the writer used. Levels and the fine-channel table
 * share this path through the templates.
 */
#include "LevelRuns.h"

#include <cstring>

namespace {

constexpr int kLongestRun = 128;

using Bytes = std::array<std::uint8_t, kChannelCount>;

// Runs of two alike bytes are left inside a literal: breaking it there
// would cost as much as it saves.
void WriteRuns(ByteWriter& out, const Bytes& bytes) {
    int i = 0;
    while (i < kChannelCount) {
        int run = 1;
        while (i + run < kChannelCount && run < kLongestRun && bytes[i + run] == bytes[i])
            ++run;
        if (run >= 3) {
            // A run of 3 is written as 254 and one of 128 as 129; 512 equal bytes take four runs,
            // 8 bytes in all.
            out.U8(static_cast<std::uint8_t>(257 - run));
            out.U8(bytes[i]);
            i += run;
            continue;
        }
        int start = i;
        // Takes at least one byte, since a run of three at i was handled above, so the outer loop
        // moves on each time.
        while (i < kChannelCount && i - start < kLongestRun) {
            bool runAhead =
                i + 2 < kChannelCount && bytes[i] == bytes[i + 1] && bytes[i] == bytes[i + 2];
            if (runAhead)
                break;
            ++i;
        }
        out.U8(static_cast<std::uint8_t>(i - start - 1));
        out.Bytes(bytes.data() + start, static_cast<std::size_t>(i - start));
    }
}

bool ReadRuns(ByteReader& in, Bytes& bytes) {
    int i = 0;
    while (i < kChannelCount) {
        std::uint8_t count = in.U8();
        // The writer makes no count of 128: its literals give 0..127 and its runs 129..254.
        if (!in.Ok() || count == 128)
            return false;
        int length = count < 128 ? count + 1 : 257 - count;
        // Checked before the copy, so that a garbled count cannot write past the array.
        if (i + length > kChannelCount)
            return false;
        if (count < 128) {
            const std::uint8_t* literal = in.Bytes(static_cast<std::size_t>(length));
            if (!literal)
                return false;
            std::memcpy(bytes.data() + i, literal, static_cast<std::size_t>(length));
        } else {
            std::uint8_t value = in.U8();
            if (!in.Ok())
                return false;
            std::memset(bytes.data() + i, value, static_cast<std::size_t>(length));
        }
        i += length;
    }
    return true;
}

template <typename Table> Bytes Xor(const Table& a, const Table& b) {
    Bytes out;
    for (int i = 0; i < kChannelCount; ++i)
        out[i] = static_cast<std::uint8_t>(a[i] ^ b[i]);
    return out;
}

template <typename Table> bool ReadXor(ByteReader& in, const Table& base, Table& table) {
    Bytes bytes;
    // Decoded aside first, so table keeps its values when the runs are malformed.
    if (!ReadRuns(in, bytes))
        return false;
    for (int i = 0; i < kChannelCount; ++i)
        table[i] = static_cast<typename Table::value_type>(bytes[i] ^ base[i]);
    return true;
}

} // namespace

void WriteLevelRuns(ByteWriter& out, const DmxLevels& levels, const DmxLevels& base) {
    WriteRuns(out, Xor(levels, base));
}

bool ReadLevelRuns(ByteReader& in, const DmxLevels& base, DmxLevels& levels) {
    return ReadXor(in, base, levels);
}

void WriteLevelRuns(ByteWriter& out, const Mask16Table& table, const Mask16Table& base) {
    WriteRuns(out, Xor(table, base));
}

bool ReadLevelRuns(ByteReader& in, const Mask16Table& base, Mask16Table& table) {
    return ReadXor(in, base, table);
}
