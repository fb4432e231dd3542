#include "TextFile.h"

#include "AtomicFile.h"
#include "Utf8.h"
#include "Windows1252.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>

namespace {

constexpr QByteArrayView ByteOrderMark = "\xEF\xBB\xBF";
// How far into a page its declaration of UTF-8 is looked for.
constexpr qsizetype DeclarationReach = 2048;

bool isLabelByte(char byte)
{
    return std::isalnum(uchar(byte)) || byte == '-' || byte == '_';
}

bool isSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
}

// Every charset a META tag (in lower case) names, as charset="utf-8",
// charset=utf-8 or within content="text/html; charset=utf-8"; each with its
// place in the tag.
template<typename Found>
void forEachCharsetLabel(QByteArrayView tag, Found found)
{
    constexpr QByteArrayView Charset = "charset";
    for (qsizetype at = tag.indexOf(Charset); at >= 0; at = tag.indexOf(Charset, at + 1)) {
        qsizetype i = at + Charset.size();
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\''))
            ++i;
        qsizetype end = i;
        while (end < tag.size() && isLabelByte(tag[end]))
            ++end;
        if (end > i && found(tag.sliced(i, end - i), at))
            return;
    }
}

// The META tags of the page's head (in lower case), each with its offset;
// `found` returns true to stop.
template<typename Found>
void forEachMetaTag(QByteArrayView page, Found found)
{
    const QByteArray head = page.first(std::min(page.size(), DeclarationReach)).toByteArray().toLower();
    for (qsizetype at = head.indexOf("<meta"); at >= 0; at = head.indexOf("<meta", at + 1)) {
        const qsizetype end = head.indexOf('>', at);
        if (found(QByteArrayView(head).sliced(at, (end < 0 ? head.size() : end) - at), at))
            return;
    }
}

// A U+FEFF at the start is text like any other: the mark, when there is one,
// is gone already. The decoder keeps its state between calls, so a page may
// also be decoded in pieces.
QStringDecoder utf8Decoder()
{
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
}

// The text with every CRLF and lone CR made "\n", in one pass.
// Lines move whole, so the copying runs at the speed of memmove.
void foldLineBreaks(QString &text)
{
    QChar *chars = text.data();
    const QStringView view(chars, text.size());
    qsizetype written = 0;
    qsizetype from = 0;
    for (qsizetype cr = view.indexOf(u'\r'); cr >= 0; cr = view.indexOf(u'\r', from)) {
        std::memmove(chars + written, chars + from, (cr - from) * sizeof(QChar));
        written += cr - from;
        chars[written++] = QLatin1Char('\n');
        from = cr + 1 < view.size() && view[cr + 1] == u'\n' ? cr + 2 : cr + 1;
    }
    std::memmove(chars + written, chars + from, (view.size() - from) * sizeof(QChar));
    text.truncate(written + view.size() - from);
}

} // namespace

LineBreak detectLineBreak(const QByteArray &bytes)
{
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        if (bytes[i] == '\n')
            return LineBreak::LF;
        if (bytes[i] == '\r')
            return (i + 1 < n && bytes[i + 1] == '\n') ? LineBreak::CRLF : LineBreak::CR;
    }
    return LineBreak::LF;
}

bool isUtf8Label(QByteArrayView label)
{
    return label.compare("utf-8", Qt::CaseInsensitive) == 0 || label.compare("utf8", Qt::CaseInsensitive) == 0;
}

bool declaresUtf8(QByteArrayView page)
{
    bool declares = false;
    forEachMetaTag(page, [&](QByteArrayView tag, qsizetype) {
        forEachCharsetLabel(tag, [&](QByteArrayView label, qsizetype) { return declares = isUtf8Label(label); });
        return declares;
    });
    return declares;
}

std::optional<CharsetDeclaration> findCharsetDeclaration(QByteArrayView page)
{
    std::optional<CharsetDeclaration> first;
    forEachMetaTag(page, [&](QByteArrayView tag, qsizetype tagAt) {
        forEachCharsetLabel(tag, [&](QByteArrayView label, qsizetype at) {
            first = CharsetDeclaration{label.toByteArray(), tagAt + at};
            return true;
        });
        return first.has_value();
    });
    return first;
}

TextEncoding detectEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith(ByteOrderMark))
        return Utf8::scan(bytes.sliced(ByteOrderMark.size())).valid ? TextEncoding::Utf8WithBom
                                                                    : TextEncoding::Windows1252;
    const Utf8::Scan scan = Utf8::scan(bytes);
    if (!scan.valid)
        return TextEncoding::Windows1252;
    return scan.beyondAscii || declaresUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

TextEncoding encodingOfNewDocument(QStringView text)
{
    // The declaration is ASCII: other characters cannot make or break it.
    return declaresUtf8(text.first(std::min(text.size(), DeclarationReach)).toLatin1()) ? TextEncoding::Utf8
                                                                                        : TextEncoding::Windows1252;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252: break;
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithBom: return QStringLiteral("UTF-8 (BOM)");
    }
    return QStringLiteral("Windows-1252");
}

TextFileBytes inspectTextFile(QByteArray bytes)
{
    const LineBreak lineBreak = detectLineBreak(bytes);
    const TextEncoding encoding = detectEncoding(bytes);
    return {std::move(bytes), lineBreak, encoding};
}

TextFileDecoder::TextFileDecoder(TextEncoding encoding)
    : m_encoding(encoding)
    , m_utf8(utf8Decoder())
    , m_markLeft(encoding == TextEncoding::Utf8WithBom ? ByteOrderMark.size() : 0)
{
}

QString TextFileDecoder::decode(QByteArrayView piece)
{
    const qsizetype mark = std::min(m_markLeft, piece.size());
    m_markLeft -= mark;
    piece = piece.sliced(mark);
    if (piece.isEmpty())
        return {};
    QString text = m_encoding == TextEncoding::Windows1252 ? Windows1252::decode(piece) : m_utf8.decode(piece);
    // The LF of a CRLF whose CR ended the last piece is no line of its own.
    if (m_afterCr && text.startsWith(u'\n'))
        text.remove(0, 1);
    m_afterCr = piece.back() == '\r';
    if (piece.contains('\r'))
        foldLineBreaks(text);
    return text;
}

TextFileContents decodeTextFile(const QByteArray &bytes)
{
    const TextFileBytes page = inspectTextFile(bytes);
    return {TextFileDecoder(page.encoding).decode(page.bytes), page.lineBreak, page.encoding};
}

QByteArray encodeTextFile(const QString &text, LineBreak lineBreak, TextEncoding encoding, qsizetype *unencodable)
{
    QByteArray bytes;
    switch (encoding) {
    case TextEncoding::Windows1252: bytes = Windows1252::encode(text, unencodable); break;
    case TextEncoding::Utf8: bytes = text.toUtf8(); break;
    case TextEncoding::Utf8WithBom: bytes = ByteOrderMark.toByteArray() + text.toUtf8(); break;
    }
    switch (lineBreak) {
    case LineBreak::LF: return bytes;
    case LineBreak::CR: return bytes.replace('\n', '\r');
    case LineBreak::CRLF: break;
    }
    const qsizetype lines = bytes.count('\n');
    if (lines == 0)
        return bytes;
    QByteArray withCr(bytes.size() + lines, Qt::Uninitialized);
    char *out = withCr.data();
    const char *in = bytes.constData();
    const char *const end = in + bytes.size();
    while (const auto *lf = static_cast<const char *>(std::memchr(in, '\n', end - in))) {
        out = std::copy(in, lf, out);
        *out++ = '\r';
        *out++ = '\n';
        in = lf + 1;
    }
    std::copy(in, end, out);
    return withCr;
}

namespace {

// A save killed in the middle leaves its full-size temporary beside the
// page; the next open or save of the page clears it away.
QByteArray readPage(const QString &path)
{
    QByteArray bytes = readWholeFile(path);
    removeLeftoverTemporaries(path);
    return bytes;
}

} // namespace

TextFileContents readTextFile(const QString &path)
{
    return decodeTextFile(readPage(path));
}

TextFileBytes readTextFileBytes(const QString &path)
{
    return inspectTextFile(readPage(path));
}

qsizetype writeTextFile(const QString &path, const QString &text, LineBreak lineBreak, TextEncoding encoding)
{
    removeLeftoverTemporaries(path);
    qsizetype unencodable = 0;
    writeFileAtomically(path, encodeTextFile(text, lineBreak, encoding, &unencodable));
    return unencodable;
}
