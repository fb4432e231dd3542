/*
 * Checks a site folder as a web server would present it and returns the findings sorted by file
 * and line. The folder's names are indexed first; then one pass reads the pages, checking their
 * charset and, if asked, their HTML, and keeps links and anchors. A second pass checks the links,
 * because a link may point at an anchor in a page that is read later. A missing root folder
 * throws, while a page that cannot be read becomes a finding and the check goes on.
 */
#include "SiteCheck.h"

#include "Html401.h"
#include "PageScan.h"

#include "core/Exceptions.h"
#include "core/TextFile.h"
#include "core/Utf8.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <algorithm>
#include <tuple>

namespace SiteCheck {

namespace {

// Every name in the folder as a web server sees it once the folder is sent:
// letter case counts, hidden names stay home, symbolic links are not
// followed out.
class SiteIndex
{
public:
    explicit SiteIndex(const QString &root)
    {
        QStringList names;
        // The root's own name and the "/" after it ("/" alone ends in it).
        const qsizetype rootPrefix = root.endsWith(u'/') ? root.size() : root.size() + 1;
        // The filter does not ask for hidden entries, and without the follow flag the iterator
        // does not descend into linked folders.
        QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            entries.next();
            const QFileInfo entry = entries.fileInfo();
            // Names are kept relative to the root: with root "/s" the prefix is 3, and
            // "/s/a/b.htm" becomes "a/b.htm".
            const QString name = entry.filePath().sliced(rootPrefix);
            m_folders.insert(name, entry.isDir());
            names.append(name);
            // A linked page is still a valid link target through m_folders, but it is not read
            // itself.
            if (entry.isFile() && !entry.isSymLink() && isCheckedPage(name))
                m_pages.append(name);
        }
        // Where names differ only in letter case, the first in sorted order
        // is the one offered.
        names.sort();
        for (const QString &name : std::as_const(names))
            m_folded.insert(name.toCaseFolded(), name);
        // Makes the reading order independent of the order in which the file system lists the
        // entries.
        m_pages.sort();
    }

    // The empty name is the site root, which the iterator does not list; it counts as present and
    // as a folder.
    bool contains(const QString &name) const { return name.isEmpty() || m_folders.contains(name); }
    bool isFolder(const QString &name) const { return name.isEmpty() || m_folders.value(name); }
    // The name as it is spelled in the folder, when it is there in other letter case.
    QString spelling(const QString &name) const { return m_folded.value(name.toCaseFolded()); }
    const QStringList &pages() const { return m_pages; }

private:
    // From relative name to whether it is a folder.
    QHash<QString, bool> m_folders;
    // From case-folded name to a spelling that exists in the folder.
    QHash<QString, QString> m_folded;
    QStringList m_pages;
};

// What the second pass needs of a page once every page is read.
struct PageLinks
{
    QList<LinkValue> links;
    QSet<QString> anchors;
    QString base;
};

// A path of the site as a link names it: the names from the site root,
// each with its place among the names as written (-1: from the page's folder).
struct SitePath
{
    // Both lists have the same length at all times, so whoever adds or removes a name must do the
    // same to its place.
    QStringList names;
    QList<qsizetype> written;
    // Once set it stays set, even when later names lead back down.
    bool climbsOut = false;

    QString joined() const { return names.join(u'/'); }
};

// For "a/b/c.htm" the names are a and b, each with place -1; a page in the root gives an empty
// path.
SitePath folderOf(const QString &page)
{
    SitePath path;
    path.names = page.split(u'/');
    path.names.removeLast();
    path.written.fill(-1, path.names.size());
    return path;
}

// Follows the written names from `from` as a server resolves a URL path:
// "." stays, ".." goes up, empty names count for nothing.
SitePath follow(SitePath from, const QStringList &written)
{
    // From folder a/b the link "../c.htm" drops b and adds c.htm with place 1. Places count the
    // skipped names too, so respelled can put a corrected name back exactly where it was written.
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QString &name = written.at(i);
        if (name.isEmpty() || name == u".")
            continue;
        if (name == u"..") {
            // There is nothing above the root to remove, so the step is only noted. checkLink
            // reports it for relative links and lets it pass for those that begin with "/".
            if (from.names.isEmpty()) {
                from.climbsOut = true;
                continue;
            }
            from.names.removeLast();
            from.written.removeLast();
            continue;
        }
        from.names.append(name);
        from.written.append(i);
    }
    return from;
}

// True when a colon comes before any character a scheme cannot hold: "mailto:x" qualifies, while
// "a/b:c" stops at the slash.
bool hasScheme(QStringView value)
{
    if (value.isEmpty() || !value.front().isLetter())
        return false;
    for (const QChar c : value) {
        if (c == u':')
            return true;
        if (!(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))
            return false;
    }
    return false;
}

bool isDriveLetter(QStringView value)
{
    return value.size() >= 2 && value[0].isLetter() && value[0].unicode() < 128 && value[1] == u':';
}

// Written for this machine's disk: it cannot work on any server.
bool isMachinePath(QStringView value)
{
    // Drive letters and "file:" also look like schemes to hasScheme, so this test must come before
    // isOutsideLink.
    return value.startsWith(u"file:", Qt::CaseInsensitive) || isDriveLetter(value) || value.contains(u'\\');
}

bool isOutsideLink(QStringView value)
{
    return value.startsWith(u"//") || hasScheme(value);
}

QString percentDecoded(QStringView path)
{
    // Percent escapes stand for bytes, not characters, so the text goes through UTF-8 both ways:
    // "%C3%A4" becomes one letter.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(path.toUtf8()));
}

// A missing "/..." target that names a folder of this machine rather than
// one of the site.
bool looksLikeMachineFolder(const QString &path, const QString &root)
{
    // The added "/" keeps "/site2/x" from passing as part of the root "/site".
    if (path.startsWith(root + u'/') || path == root)
        return true;
    static const QStringList kMachineFolders{
        QStringLiteral("home"), QStringLiteral("tmp"), QStringLiteral("media"), QStringLiteral("mnt"),
        QStringLiteral("root"), QStringLiteral("run"), QStringLiteral("Users"), QStringLiteral("Volumes"),
        QStringLiteral("usr"),  QStringLiteral("var"), QStringLiteral("opt"),   QStringLiteral("srv"),
    };
    // Section 0 is the empty text before the leading "/", so section 1 of "/home/x" is "home".
    return kMachineFolders.contains(path.section(u'/', 1, 1));
}

// Line breaks of every style before the offset, as the editor counts them.
int lineOfByte(QByteArrayView bytes, qsizetype offset)
{
    int line = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        // A CR followed by LF is left for the LF to count, so the pair makes one break. A lone CR
        // counts by itself.
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// Ascii means that the bytes do not contradict either kind of declaration, so checkCharset reports
// nothing for it.
enum class Bytes { Ascii, Utf8, EightBit };

// As the encoding decision reads the page.
Bytes bytesOf(QByteArrayView page)
{
    switch (detectEncoding(page)) {
    case TextEncoding::Utf8WithBom: return Bytes::Utf8;
    case TextEncoding::Utf8: return Utf8::scan(page).beyondAscii ? Bytes::Utf8 : Bytes::Ascii;
    case TextEncoding::Windows1252: break;
    }
    // Bytes that are valid UTF-8 are no proof of eight-bit text, so only invalid ones give
    // EightBit.
    return Utf8::scan(page).valid ? Bytes::Ascii : Bytes::EightBit;
}

// Serves one run: the findings are moved out at the end. The index is built on construction, so it
// shows the folder as it was at that moment.
class Checker
{
public:
    Checker(QString root, Options options)
        : m_root(std::move(root))
        , m_options(options)
        , m_index(m_root)
    {
    }

    QList<Finding> run()
    {
        for (const QString &page : m_index.pages())
            readPage(page);
        for (const QString &page : m_index.pages()) {
            const PageLinks &links = m_pages[page];
            for (const LinkValue &link : links.links)
                checkLink(page, links, link);
        }
        // The sort is stable, so findings on the same line keep the order they were found in:
        // those from reading the page come before those about its links.
        std::stable_sort(m_findings.begin(), m_findings.end(), [](const Finding &a, const Finding &b) {
            return std::tie(a.file, a.line) < std::tie(b.file, b.line);
        });
        return std::move(m_findings);
    }

private:
    void add(const QString &page, int line, const QString &message, FindingKind kind = FindingKind::Problem)
    {
        m_findings.append({page, line, message, kind});
    }

    void readPage(const QString &page)
    {
        TextFileBytes file;
        try {
            file = readTextFileBytes(m_root + u'/' + page);
        } catch (const EFileError &error) {
            add(page, 1, QStringLiteral("Sivua ei voi lukea: %1").arg(error.message()));
            return;
        }
        // The charset check needs the raw bytes, since the decoded text no longer shows how the
        // page was stored.
        checkCharset(page, file.bytes);
        const QString text = TextFileDecoder(file.encoding).decode(file.bytes);
        PageScan scan = scanPage(text, m_options.strictHtml);
        if (m_options.strictHtml)
            checkHtml401(page, scan);
        // Links, anchors and base are kept for the second pass; the tags and the DOCTYPE have
        // served their purpose and go with scan.
        m_pages.insert(page, {std::move(scan.links), std::move(scan.anchors), std::move(scan.base)});
    }

    void checkCharset(const QString &page, QByteArrayView bytes)
    {
        const std::optional<CharsetDeclaration> declared = findCharsetDeclaration(bytes);
        if (!declared)
            return;
        // The two faults are UTF-8 text under another label, and eight-bit text under a UTF-8
        // label. A page without a declaration has already left above.
        const Bytes kind = bytesOf(bytes);
        const bool utf8Declared = isUtf8Label(declared->label);
        const QString label = QString::fromLatin1(declared->label);
        const int line = lineOfByte(bytes, declared->offset);
        if (kind == Bytes::Utf8 && !utf8Declared)
            add(page, line,
                QStringLiteral("Sivu ilmoittaa merkistökseen %1, mutta se on tallennettu UTF-8:na").arg(label));
        else if (kind == Bytes::EightBit && utf8Declared)
            add(page, line,
                QStringLiteral("Sivu ilmoittaa merkistökseen %1, mutta se on tallennettu Windows-1252:na").arg(label));
    }

    void checkHtml401(const QString &page, const PageScan &scan)
    {
        if (Html401::isLaterHtml(scan.doctype))
            return;
        const Html401::DocumentType type = Html401::documentTypeOf(scan.doctype);
        const bool xhtml = Html401::isXhtml(scan.doctype);
        for (const TagSeen &tag : scan.tags) {
            if (!Html401::knowsElement(tag.element, type)) {
                add(page, tag.line,
                    QStringLiteral("%1 ei tunne elementtiä %2").arg(Html401::typeName(type), tag.element));
                // The attributes of an unknown element are not judged, so such a tag gives one
                // finding.
                continue;
            }
            for (const QString &attribute : tag.attributes) {
                // XHTML pages may carry names such as XMLNS and XML:LANG, which the HTML 4.01
                // table does not hold.
                if (Html401::knowsAttribute(attribute) || (xhtml && attribute.startsWith(u"XML")))
                    continue;
                add(page, tag.line,
                    QStringLiteral("HTML 4.01 ei tunne määritettä %1 (elementissä %2)").arg(attribute, tag.element));
            }
        }
    }

    // Sorts out, in turn, what cannot be looked up in the folder, then resolves the rest to a name
    // from the site root and looks it up. The first matching case ends the check, so a link gives
    // at most one finding.
    void checkLink(const QString &page, const PageLinks &record, const LinkValue &link)
    {
        const QString value = link.value.trimmed();
        // Empty: the page itself. Server code: known only when it runs.
        if (value.isEmpty() || value.contains(u"<%"))
            return;
        if (isMachinePath(value)) {
            add(page, link.line, QStringLiteral("Polku toimii vain tällä koneella: %1").arg(value));
            return;
        }
        if (isOutsideLink(value)) {
            add(page, link.line, outsideLinkMessage(value), FindingKind::OutsideLink);
            return;
        }
        const bool absolute = value.startsWith(u'/');
        // With a base on another server, a relative link leads there too, so it is listed as an
        // outside link under its resolved address.
        if (!absolute && isOutsideLink(record.base)) {
            const QString resolved = QUrl(record.base).resolved(QUrl(value)).toString();
            add(page, link.line, outsideLinkMessage(resolved), FindingKind::OutsideLink);
            return;
        }
        // The value is split before percent escapes are decoded, so "%23" in a file name does not
        // start a fragment. From "sub/p.asp?id=1#osa" come the path "sub/p.asp" and the fragment
        // "osa".
        const qsizetype hash = value.indexOf(u'#');
        const QString fragment = hash < 0 ? QString() : percentDecoded(QStringView(value).sliced(hash + 1));
        QStringView pathPart = QStringView(value).first(hash < 0 ? value.size() : hash);
        pathPart = pathPart.first(pathPart.indexOf(u'?') < 0 ? pathPart.size() : pathPart.indexOf(u'?'));
        // With no path left, the link stays on its own page, and just the anchor needs checking.
        if (pathPart.isEmpty()) {
            checkAnchor(page, link.line, page, fragment);
            return;
        }
        const QString path = percentDecoded(pathPart);
        const QStringList written = path.split(u'/');
        const SitePath target = follow(absolute ? SitePath() : startFolder(page, record), written);
        if (target.climbsOut && !absolute) {
            add(page, link.line, QStringLiteral("Polku johtaa sivuston kansion ulkopuolelle: %1").arg(value));
            return;
        }
        // Empty names were dropped on the way, so "kuvat/" and "kuvat" are looked up alike.
        const QString name = target.joined();
        if (m_index.contains(name)) {
            // For a folder the anchor is not checked, since the link does not say which page would
            // be served.
            if (!m_index.isFolder(name))
                checkAnchor(page, link.line, name, fragment);
            return;
        }
        // Reached when the exact name is missing, so a hit here means a difference in letter case
        // that a case-sensitive server would not forgive.
        if (const QString spelled = m_index.spelling(name); !spelled.isEmpty()) {
            add(page, link.line,
                QStringLiteral("Kohde löytyy vain eri kirjainkoolla: %1, oikea kirjoitusasu on %2")
                    .arg(path, respelled(written, target, spelled)));
            return;
        }
        // Tried after the site lookup, so a site that has its own "home" folder can link to
        // "/home/" freely.
        if (absolute && looksLikeMachineFolder(QDir::cleanPath(path), m_root)) {
            add(page, link.line, QStringLiteral("Polku toimii vain tällä koneella: %1").arg(value));
            return;
        }
        add(page, link.line, QStringLiteral("Kohdetta ei löydy: %1").arg(value));
    }

    // The page's folder, or the folder of its BASE when that is in the site.
    SitePath startFolder(const QString &page, const PageLinks &record) const
    {
        const SitePath pageFolder = folderOf(page);
        if (record.base.isEmpty() || isMachinePath(record.base))
            return pageFolder;
        // Query and fragment are cut off before decoding, as for links.
        const QString basePath = percentDecoded(record.base.section(u'?', 0, 0).section(u'#', 0, 0));
        SitePath base = follow(basePath.startsWith(u'/') ? SitePath() : pageFolder, basePath.split(u'/'));
        // The last name of a base is a page unless a slash follows it: "sub/index.htm" and "sub/"
        // both give the folder sub.
        if (!basePath.endsWith(u'/') && !base.names.isEmpty()) {
            base.names.removeLast();
            base.written.removeLast();
        }
        // Names of the base are no names the link wrote.
        base.written.fill(-1);
        return base;
    }

    // The names the link wrote, each in the letter case of the folder.
    static QString respelled(QStringList written, const SitePath &target, const QString &spelled)
    {
        // Names with place -1 came from the page's folder or base and are left out. On page
        // a/p.htm the link "../Kuvat/X.gif" has places 1 and 2, so the spelling "kuvat/x.gif"
        // gives "../kuvat/x.gif".
        const QStringList names = spelled.split(u'/');
        for (qsizetype i = 0; i < target.written.size() && i < names.size(); ++i) {
            if (target.written.at(i) >= 0)
                written[target.written.at(i)] = names.at(i);
        }
        return written.join(u'/');
    }

    void checkAnchor(const QString &page, int line, const QString &target, const QString &fragment)
    {
        // "#" alone and "#top" go to the top of the page in every browser.
        if (fragment.isEmpty() || fragment.compare(u"top", Qt::CaseInsensitive) == 0)
            return;
        // A target that was not read as a page, such as an image, has no record and gives no
        // finding. Anchor names are compared with letter case counting.
        const auto targetPage = m_pages.constFind(target);
        if (targetPage == m_pages.cend() || targetPage->anchors.contains(fragment))
            return;
        add(page, line, QStringLiteral("Ankkuria \"%1\" ei ole sivulla %2").arg(fragment, target));
    }

    static QString outsideLinkMessage(const QString &url)
    {
        return QStringLiteral("Ulkoinen linkki, ei tarkistettu: %1").arg(url);
    }

    // Must be declared before m_index, which is built from it: members are initialized in the
    // order of declaration.
    QString m_root;
    Options m_options;
    SiteIndex m_index;
    QHash<QString, PageLinks> m_pages;
    QList<Finding> m_findings;
};

} // namespace

bool isCheckedPage(const QString &fileName)
{
    static const QStringList kTypes{QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("htx"),
                                    QStringLiteral("asp")};
    // Looks at what follows the last dot, in any letter case, so "INDEX.HTM" is a page. A name
    // without a dot is not.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot >= 0 && kTypes.contains(QStringView(fileName).sliced(dot + 1), Qt::CaseInsensitive);
}

QList<Finding> checkSite(const QString &folder, Options options)
{
    const QFileInfo root(folder);
    if (!root.isDir())
        throw EFileError(QStringLiteral("Kansiota %1 ei ole").arg(folder));
    // SiteIndex cuts names by the length of the root, so the root must be absolute and free of a
    // trailing slash, unless it is "/" itself.
    return Checker(QDir::cleanPath(root.absoluteFilePath()), options).run();
}

QString findingLine(const Finding &finding, const QString &folder)
{
    // Without a folder the file stays relative to the site root; with one, the line starts with
    // the joined path.
    const QString file = folder.isEmpty() ? finding.file : QDir::cleanPath(folder + u'/' + finding.file);
    return QStringLiteral("%1:%2: %3").arg(file).arg(finding.line).arg(finding.message);
}

// Leaves out the outside links, which are listed for information, and keeps the order of the
// findings.
QStringList problemLines(const QList<Finding> &findings, const QString &folder)
{
    QStringList lines;
    for (const Finding &finding : findings) {
        if (finding.kind == FindingKind::Problem)
            lines.append(findingLine(finding, folder));
    }
    return lines;
}

} // namespace SiteCheck
