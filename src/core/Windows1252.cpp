#include "Windows1252.h"

#include <array>

namespace {

// 0x80..0x9F as the WHATWG Encoding Standard defines them; the five unused
// bytes map to the C1 controls of the same number so they survive too.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = char16_t(byte);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = HighControlRange[i];
    return table;
}

constexpr auto DecodeTable = makeDecodeTable();

// Reverse map for the code points above 0xFF; -1 when there is none.
int encodeSpecial(char16_t ch)
{
    for (int i = 0; i < 32; ++i) {
        if (HighControlRange[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

// Bytes 0x80..0x9F decode to other characters, so the code points
// U+0080..U+009F are only encodable where they map to themselves.
bool latin1MapsToItself(char16_t ch)
{
    return ch < 0x80 || ch > 0x9F || DecodeTable[ch] == ch;
}

} // namespace

namespace Windows1252 {

QString decode(QByteArrayView bytes)
{
    // Latin-1 widening is vectorised by Qt; only 0x80..0x9F differ from it.
    QString text = QString::fromLatin1(bytes.data(), bytes.size());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    char16_t *out = nullptr;
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        if (in[i] - 0x80u < 0x20u) {
            if (!out)
                out = reinterpret_cast<char16_t *>(text.data());
            out[i] = DecodeTable[in[i]];
        }
    }
    return text;
}

QByteArray encode(QStringView text, qsizetype *unencodable)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    qsizetype written = 0;
    const auto *in = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = in[i];
        if (ch <= 0xFF && latin1MapsToItself(ch)) {
            out[written++] = char(ch);
            continue;
        }
        if (const int special = encodeSpecial(ch); special >= 0) {
            out[written++] = char(special);
            continue;
        }
        char32_t codePoint = ch;
        if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(in[i + 1]))
            codePoint = QChar::surrogateToUcs4(ch, in[++i]);
        const QByteArray reference = "&#" + QByteArray::number(uint(codePoint)) + ';';
        bytes.resize(bytes.size() + reference.size());
        out = bytes.data();
        memcpy(out + written, reference.constData(), reference.size());
        written += reference.size();
        if (unencodable)
            ++*unencodable;
    }
    bytes.resize(written);
    return bytes;
}

} // namespace Windows1252
