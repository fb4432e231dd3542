#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QDateTime;
class QLocale;

// The recorded projects: one key per project under the projects key, named
// by the project's name as typed, holding six texts written once when the
// project is made. Key names compare without regard to letter case, so two
// names that differ only in case are the same project.
namespace ProjectStore {

// What a project's key holds, in the order the values are written.
struct ProjectRecord
{
    QString images;    // the images sub-folder's name, possibly empty
    QString cgiBin;    // always "cgi-bin"
    QString oletus;    // the first page's file name
    QString hakemisto; // the project folder as typed
    QString luotu;     // the creation date in the short date format
    QString nimi;      // the project's name
};

inline const QString CgiBin = QStringLiteral("cgi-bin");

// "\software\halmetu\Kelmiko\Projekti\" and the name.
QString keyPath(const QString &name);

bool exists(const QString &name);
// The projects' names alphabetically, letter case aside; nothing when the
// projects key does not exist.
std::optional<QStringList> names();
// Nothing when the project's key does not exist; absent values read as empty.
std::optional<ProjectRecord> read(const QString &name);
// Creates the project's key (and the projects key when it is absent) and
// writes the six values in their order.
void write(const ProjectRecord &record);
// Removes the project's key with everything under it. False when it was gone.
bool remove(const QString &name);

// Paths are joined with one separator; nothing is normalised, so a folder
// that already ends in "/" gives a doubled separator.
QString joinPath(const QString &folder, const QString &name);

// The creation date as stored: the locale's short date.
QString creationDate(const QDateTime &moment, const QLocale &locale);

// A new project's first page: fourteen lines joined by line feeds, the last
// without one. `createdText` goes into the "Luotu" comment.
QString firstPageText(const QString &createdText);

// True for one step of a path: no "/" or "\", not "." or "..".
bool isPathSegment(const QString &text);

// Why a new project's texts cannot be used, or nothing when they can. A name
// or file name is one path segment: not empty, no "/" or "\", not "." or "..".
std::optional<QString> refusal(const QString &name, const QString &folder, const QString &pageName);

} // namespace ProjectStore
