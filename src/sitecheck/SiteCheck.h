#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Checks a site folder before it goes online: links and pictures whose
// target is missing, has other letter case, or is a path of this machine;
// named anchors missing in their page; a declared charset that contradicts
// the page's bytes; and, when asked, what HTML 4.01 does not know. Reads
// only the folder's own files (no hidden ones, no symbolic links), and
// never fetches anything: links to other sites are listed, not followed.
namespace SiteCheck {

enum class FindingKind {
    Problem,
    // A link out of the site, listed for the user to look at; no fault.
    OutsideLink,
};

struct Finding
{
    QString file; // relative to the folder, "/" between names
    int line = 0;
    QString message;
    FindingKind kind = FindingKind::Problem;

    friend bool operator==(const Finding &, const Finding &) = default;
};

struct Options
{
    // Elements and attributes that HTML 4.01 does not know. Off unless asked:
    // the program's own dialogs write HTML 3.2 and browsers' own on purpose.
    bool strictHtml = false;
};

// The pages checked: the types the program opens that hold markup.
bool isCheckedPage(const QString &fileName);

// Sorted by file, then line, then place on the line. Throws EFileError when
// the folder is not there.
QList<Finding> checkSite(const QString &folder, Options options = {});

// "file:line: message", the form editors jump to; `folder` goes before the
// file when given.
QString findingLine(const Finding &finding, const QString &folder = {});
// The problems only, as lines.
QStringList problemLines(const QList<Finding> &findings, const QString &folder = {});

} // namespace SiteCheck
