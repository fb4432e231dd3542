#include "Utf8.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define KELMIKO_UTF8_X86 1
#endif

namespace {

using Byte = unsigned char;

bool isContinuation(Byte byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length a lead byte announces; 0 for a byte that starts no sequence
// (a continuation byte, C0, C1, F5 and above).
int announcedLength(Byte lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return lead < 0xF5 ? 4 : 0;
}

// The second byte is narrower after four leads: that rules out overlong
// forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
bool secondByteFits(Byte lead, Byte second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return isContinuation(second);
    }
}

// The length of the well-formed sequence at `p`, or 0 when none starts there.
int sequenceLength(const Byte *p, qsizetype available)
{
    const int length = announcedLength(p[0]);
    if (length == 0 || length > available || (length > 1 && !secondByteFits(p[0], p[1])))
        return 0;
    for (int i = 2; i < length; ++i) {
        if (!isContinuation(p[i]))
            return 0;
    }
    return length;
}

// Eight ASCII bytes at once.
bool isAsciiWord(const Byte *p)
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

} // namespace

Utf8::Scan Utf8::scanByteByByte(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const Byte *>(bytes.data());
    const qsizetype size = bytes.size();
    Scan scan{true, false};
    qsizetype i = 0;
    while (i < size) {
        if (i + 8 <= size && isAsciiWord(p + i)) {
            i += 8;
            continue;
        }
        const int length = sequenceLength(p + i, size - i);
        if (length == 0)
            return {false, true};
        scan.beyondAscii |= length > 1;
        i += length;
    }
    return scan;
}

namespace {

#ifdef KELMIKO_UTF8_X86

// Checks 32 bytes at a time by table look-ups on the high and low halves of
// each byte and its predecessor (the method of Keiser and Lemire, "Validating
// UTF-8 in less than one instruction per byte", 2021). Every error class
// is one bit; a pair of bytes is wrong when all three look-ups share a bit.
namespace Avx2 {

constexpr Byte TooShort = 1 << 0;     // a lead not followed by a continuation
constexpr Byte TooLong = 1 << 1;      // ASCII followed by a continuation
constexpr Byte Overlong3 = 1 << 2;    // E0 80..9F
constexpr Byte TooLarge = 1 << 3;     // F4 90..BF, F5.. 90..BF
constexpr Byte Surrogate = 1 << 4;    // ED A0..BF
constexpr Byte Overlong2 = 1 << 5;    // C0, C1
constexpr Byte TooLarge1000 = 1 << 6; // F5.. 80..8F
constexpr Byte Overlong4 = 1 << 6;    // F0 80..8F
constexpr Byte TwoContinuations = 1 << 7;
constexpr Byte Carry = TooShort | TooLong | TwoContinuations;

#define KELMIKO_TABLE16(...) _mm256_setr_epi8(__VA_ARGS__, __VA_ARGS__)

__attribute__((target("avx2"))) inline __m256i highNibbles(__m256i bytes)
{
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

__attribute__((target("avx2"))) inline __m256i specialCases(__m256i input, __m256i previous1)
{
    const __m256i firstHigh = KELMIKO_TABLE16(
        char(TooLong), char(TooLong), char(TooLong), char(TooLong), char(TooLong), char(TooLong), char(TooLong),
        char(TooLong), char(TwoContinuations), char(TwoContinuations), char(TwoContinuations), char(TwoContinuations),
        char(TooShort | Overlong2), char(TooShort), char(TooShort | Overlong3 | Surrogate),
        char(TooShort | TooLarge | TooLarge1000 | Overlong4));
    const __m256i firstLow = KELMIKO_TABLE16(
        char(Carry | Overlong3 | Overlong2 | Overlong4), char(Carry | Overlong2), char(Carry), char(Carry),
        char(Carry | TooLarge), char(Carry | TooLarge | TooLarge1000), char(Carry | TooLarge | TooLarge1000),
        char(Carry | TooLarge | TooLarge1000), char(Carry | TooLarge | TooLarge1000),
        char(Carry | TooLarge | TooLarge1000), char(Carry | TooLarge | TooLarge1000),
        char(Carry | TooLarge | TooLarge1000), char(Carry | TooLarge | TooLarge1000),
        char(Carry | TooLarge | TooLarge1000 | Surrogate), char(Carry | TooLarge | TooLarge1000),
        char(Carry | TooLarge | TooLarge1000));
    const __m256i secondHigh = KELMIKO_TABLE16(
        char(TooShort), char(TooShort), char(TooShort), char(TooShort), char(TooShort), char(TooShort), char(TooShort),
        char(TooShort), char(TooLong | Overlong2 | TwoContinuations | Overlong3 | TooLarge1000 | Overlong4),
        char(TooLong | Overlong2 | TwoContinuations | Overlong3 | TooLarge),
        char(TooLong | Overlong2 | TwoContinuations | Surrogate | TooLarge),
        char(TooLong | Overlong2 | TwoContinuations | Surrogate | TooLarge), char(TooShort), char(TooShort),
        char(TooShort), char(TooShort));
    const __m256i a = _mm256_shuffle_epi8(firstHigh, highNibbles(previous1));
    const __m256i b = _mm256_shuffle_epi8(firstLow, _mm256_and_si256(previous1, _mm256_set1_epi8(0x0F)));
    const __m256i c = _mm256_shuffle_epi8(secondHigh, highNibbles(input));
    return _mm256_and_si256(_mm256_and_si256(a, b), c);
}

#undef KELMIKO_TABLE16

// The input shifted by n bytes towards the end, the previous block's last
// bytes filling the gap.
template<int n>
__attribute__((target("avx2"))) inline __m256i previous(__m256i input, __m256i before)
{
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(before, input, 0x21), 16 - n);
}

struct State
{
    __m256i error;
    __m256i before;
    __m256i incomplete;
    bool beyondAscii;
};

__attribute__((target("avx2"))) inline void check(State &state, __m256i input)
{
    if (_mm256_movemask_epi8(input) == 0) {
        // ASCII: valid itself, but wrong right after a cut-off sequence.
        state.error = _mm256_or_si256(state.error, state.incomplete);
    } else {
        state.beyondAscii = true;
        const __m256i previous1 = previous<1>(input, state.before);
        const __m256i special = specialCases(input, previous1);
        // A third or fourth byte of a sequence must be a continuation, and a
        // continuation after a continuation must be one of those.
        const __m256i third = _mm256_subs_epu8(previous<2>(input, state.before), _mm256_set1_epi8(char(0xE0 - 0x80)));
        const __m256i fourth = _mm256_subs_epu8(previous<3>(input, state.before), _mm256_set1_epi8(char(0xF0 - 0x80)));
        const __m256i mustContinue = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
        state.error = _mm256_or_si256(state.error, _mm256_xor_si256(mustContinue, special));
        // The block's last three bytes may start a sequence the next block ends.
        const __m256i lastLeads = _mm256_setr_epi8(
            char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
            char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
            char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
            char(0xFF), char(0xFF), char(0xF0 - 1), char(0xE0 - 1), char(0xC0 - 1));
        state.incomplete = _mm256_subs_epu8(input, lastLeads);
    }
    state.before = input;
}

__attribute__((target("avx2"))) Utf8::Scan scan(const Byte *p, qsizetype size)
{
    constexpr qsizetype Block = 32;
    // A file of another encoding fails within its first letters: look at the
    // verdict every 4 KiB rather than read on to the end.
    constexpr qsizetype Stretch = 4096;
    State state{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(), false};
    qsizetype i = 0;
    while (i + Block <= size) {
        const qsizetype stretchEnd = std::min(size - Block, i + Stretch);
        for (; i <= stretchEnd; i += Block)
            check(state, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i)));
        if (!_mm256_testz_si256(state.error, state.error))
            return {false, true};
    }
    // The rest, padded with NULs: a sequence cut off by the end fails on them.
    alignas(32) Byte last[Block] = {};
    if (i < size) // an empty page may have no bytes at all, not even an address
        std::memcpy(last, p + i, size - i);
    check(state, _mm256_load_si256(reinterpret_cast<const __m256i *>(last)));
    return {bool(_mm256_testz_si256(state.error, state.error)), state.beyondAscii};
}

} // namespace Avx2

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

} // namespace

namespace Utf8 {

Scan scan(QByteArrayView bytes)
{
#ifdef KELMIKO_UTF8_X86
    if (hasAvx2())
        return Avx2::scan(reinterpret_cast<const Byte *>(bytes.data()), bytes.size());
#endif
    return scanByteByByte(bytes);
}

} // namespace Utf8
