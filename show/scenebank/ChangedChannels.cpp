#include "ChangedChannels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Eight bytes as one word, byte k in bits 8k..8k+7 whatever the host's byte
// order; compilers turn this into a single load.
std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t word = 0;
    for (int k = 0; k < 8; ++k)
        word |= std::uint64_t{p[k]} << (8 * k);
    return word;
}

// One bit per byte of x, byte k in bit k: set where the byte is not zero.
std::uint8_t NonZeroBytes(std::uint64_t x) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    std::uint64_t high = (((x & kLow7) + kLow7) | x) & ~kLow7; // bit 7 of each non-zero byte
    // The multiplication moves bit 8k to bit 56 + k, without carries.
    return static_cast<std::uint8_t>(((high >> 7) * 0x0102040810204080ull) >> 56);
}

} // namespace

void FindChangedChannelsPortable(const std::uint8_t* levels, const std::uint8_t* reference,
                                 ChannelMask& changed) {
    for (int word = 0; word < kChannelCount / 64; ++word) {
        std::uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) {
            const int j = word * 64 + k * 8;
            bits |= std::uint64_t{NonZeroBytes(Load8(levels + j) ^ Load8(reference + j))}
                    << (8 * k);
        }
        changed[word] = bits;
    }
    changed.back() = 0;
}

void FindChangedChannels(const std::uint8_t* levels, const std::uint8_t* reference,
                         ChannelMask& changed) {
#if defined(__SSE2__)
    for (int word = 0; word < kChannelCount / 64; ++word) {
        std::uint64_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            const int j = word * 64 + k * 16;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + j));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(reference + j));
            const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
            bits |= std::uint64_t{~same & 0xFFFFu} << (16 * k);
        }
        changed[word] = bits;
    }
    changed.back() = 0;
#else
    FindChangedChannelsPortable(levels, reference, changed);
#endif
}
