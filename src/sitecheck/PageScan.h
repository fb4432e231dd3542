#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace SiteCheck {

// A value that names another file or page: HREF, SRC, BACKGROUND, ACTION or
// LOWSRC, its character references decoded.
struct LinkValue
{
    QString value;
    int line = 0;
};

// An element as written, for the check against HTML 4.01.
struct TagSeen
{
    QString element;        // upper case
    QStringList attributes; // upper case, in the order written
    int line = 0;
};

// What the check needs of one page's markup. Comments, scripts, style
// sheets and server code (<% %>) hold no elements and are passed over.
struct PageScan
{
    QList<LinkValue> links;
    // A NAME and every ID: what "#name" may point at.
    QSet<QString> anchors;
    // The HREF of BASE, which the page's relative links follow; empty: none.
    QString base;
    // The DOCTYPE declaration between "<!" and ">", or empty.
    QString doctype;
    // Filled only when asked for.
    QList<TagSeen> tags;
};

PageScan scanPage(QStringView text, bool collectTags);

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric references; any
// other "&" stays as written.
QString decodeCharacterReferences(QStringView value);

} // namespace SiteCheck
