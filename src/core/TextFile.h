#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <optional>

// The editor holds text with "\n" line breaks; a file keeps the style of its
// first line break when it is written back. New documents use LF.
enum class LineBreak { LF, CRLF, CR };

// A page keeps the encoding it came in. UTF-8 with the byte-order mark keeps
// the mark. Windows-1252 is the rest, and every new document until it is
// first saved.
enum class TextEncoding { Windows1252, Utf8, Utf8WithBom };

struct TextFileContents
{
    QString text;
    LineBreak lineBreak = LineBreak::LF;
    TextEncoding encoding = TextEncoding::Windows1252;
};

LineBreak detectLineBreak(const QByteArray &bytes);

// In this order: the byte-order mark; bytes that are well-formed UTF-8 with
// at least one above 127; plain ASCII that declares UTF-8 in its head;
// otherwise Windows-1252. Bytes that are not well-formed UTF-8 are
// Windows-1252 even after a mark, so that they are saved back unchanged.
TextEncoding detectEncoding(QByteArrayView bytes);

// True when the page's first 2 kB hold a META element that declares UTF-8,
// as <meta charset="utf-8"> or as the charset of an http-equiv Content-Type,
// in any letter case.
bool declaresUtf8(QByteArrayView page);
bool isUtf8Label(QByteArrayView label);

// The first charset a META element of the page's first 2 kB declares, in
// lower case, and where in the page its "charset" stands.
struct CharsetDeclaration
{
    QByteArray label;
    qsizetype offset = 0;
};
std::optional<CharsetDeclaration> findCharsetDeclaration(QByteArrayView page);

// The encoding a new document is first saved in: UTF-8 when its text
// declares it, else Windows-1252.
TextEncoding encodingOfNewDocument(QStringView text);

// The encoding's name as the user knows it ("UTF-8", "Windows-1252").
QString encodingName(TextEncoding encoding);

// A page's bytes as read, with what they show of their line breaks and
// encoding; decoded by TextFileDecoder, at once or in pieces.
struct TextFileBytes
{
    QByteArray bytes;
    LineBreak lineBreak = LineBreak::LF;
    TextEncoding encoding = TextEncoding::Windows1252;
};

TextFileBytes inspectTextFile(QByteArray bytes);

// Decodes a page in the pieces it is given, in order, into editor text:
// every CRLF and lone CR becomes "\n" and the byte-order mark is dropped,
// also where a piece ends inside a character, a line break or the mark.
// The pieces' texts joined are the text of the whole page decoded at once.
class TextFileDecoder
{
public:
    explicit TextFileDecoder(TextEncoding encoding);

    QString decode(QByteArrayView piece);

private:
    TextEncoding m_encoding;
    QStringDecoder m_utf8;
    qsizetype m_markLeft = 0;
    bool m_afterCr = false;
};

// Decodes the bytes in the encoding they show and turns every CRLF and lone
// CR into "\n".
TextFileContents decodeTextFile(const QByteArray &bytes);
// Characters Windows-1252 cannot hold become character references, counted
// in *unencodable; UTF-8 holds every character.
QByteArray encodeTextFile(const QString &text, LineBreak lineBreak, TextEncoding encoding,
                          qsizetype *unencodable = nullptr);

// Loading and saving of documents. All throw EFileError naming the path.
TextFileContents readTextFile(const QString &path);
TextFileBytes readTextFileBytes(const QString &path);

// Returns how many characters had to be written as character references,
// so the caller can tell the user once.
qsizetype writeTextFile(const QString &path, const QString &text, LineBreak lineBreak, TextEncoding encoding);
