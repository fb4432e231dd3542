#pragma once

#include <QByteArray>
#include <QString>

// The editor holds text with "\n" line breaks; a file keeps the style of its
// first line break when it is written back. New documents use LF.
enum class LineBreak { LF, CRLF, CR };

struct TextFileContents
{
    QString text;
    LineBreak lineBreak = LineBreak::LF;
};

LineBreak detectLineBreak(const QByteArray &bytes);

// Decodes Windows-1252 bytes and turns every CRLF and lone CR into "\n".
TextFileContents decodeTextFile(const QByteArray &bytes);
QByteArray encodeTextFile(const QString &text, LineBreak lineBreak, qsizetype *unencodable = nullptr);

// Loading and saving of documents. Both throw EFileError naming the path.
TextFileContents readTextFile(const QString &path);

// Returns how many characters had to be written as character references,
// so the caller can tell the user once.
qsizetype writeTextFile(const QString &path, const QString &text, LineBreak lineBreak);
