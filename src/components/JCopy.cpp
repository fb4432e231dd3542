#include "JCopy.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <filesystem>
#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TJCopy", text);
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool hasWildcard(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Only "*" and "?" are wildcards; every other character, "[" included, is
// itself, as file names on this system may hold anything.
QRegularExpression wildcardExpression(const QString &pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption);
}

bool existsOrIsLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool isRealFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    const QString a = QFileInfo(path).absoluteFilePath();
    const QString b = QFileInfo(folder).absoluteFilePath();
    return a == b || a.startsWith(b + QLatin1Char('/'));
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Renames with the system call itself: an existing file at the target is
// replaced in one step, and a move to another file system fails (EXDEV)
// instead of being copied behind the caller's back.
bool renameInPlace(const QString &from, const QString &to, std::error_code &error)
{
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return !error;
}

// One Execute: the user's "replace all" and "cancel" answers hold for the
// rest of it, and the first failure ends it.
class FileOperation final
{
public:
    explicit FileOperation(const TJCopy &copy)
        : m_copy(copy)
    {
    }

    bool run();

private:
    enum class Outcome { Done, Skipped, Stopped };

    std::optional<QStringList> sources();
    bool copyOrMove(const QStringList &items, bool move);
    bool moveToTrash(const QStringList &items);
    bool rename(const QStringList &items);

    Outcome copyEntry(const QString &from, const QString &to);
    Outcome moveEntry(const QString &from, const QString &to);
    Outcome copyFile(const QString &from, const QString &to);
    Outcome relocate(const QString &from, const QString &to);
    Outcome confirmReplace(const QString &from, const QString &to);
    Outcome trash(const QString &path);
    bool makeFolder(const QString &path);

    Outcome fail(const QString &text);
    bool confirm(const QString &text);

    const TJCopy &m_copy;
    bool m_replaceAll = false;
};

FileOperation::Outcome FileOperation::fail(const QString &text)
{
    Dialogs::messageBox(text, QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok);
    return Outcome::Stopped;
}

bool FileOperation::confirm(const QString &text)
{
    return Dialogs::messageBox(text, QStringLiteral("Vahvista"), QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

bool FileOperation::run()
{
    const auto items = sources();
    if (!items)
        return false;
    switch (m_copy.FileCommand) {
    case cmCopy: return copyOrMove(*items, false);
    case cmMove: return copyOrMove(*items, true);
    case cmDelete: return moveToTrash(*items);
    case cmRename: return rename(*items);
    }
    return false;
}

// The entries FileNameFrom names: itself, or what its wildcard matches.
std::optional<QStringList> FileOperation::sources()
{
    // "folder/" names the folder itself, as "folder" does.
    const QString from = QDir::cleanPath(m_copy.FileNameFrom);
    if (from.isEmpty()) {
        fail(tr("Lähdetiedostoa ei ole annettu."));
        return std::nullopt;
    }
    const QFileInfo info(from);
    if (!hasWildcard(info.fileName())) {
        if (existsOrIsLink(from))
            return QStringList{from};
        fail(tr("Tiedostoa tai kansiota ei löydy:\n%1").arg(native(from)));
        return std::nullopt;
    }
    const QString folder = info.path();
    const QRegularExpression pattern = wildcardExpression(info.fileName());
    QStringList matches;
    for (const QString &name : folderEntries(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (pattern.match(name).hasMatch() && (m_copy.Recurse || !isRealFolder(path)))
            matches.append(path);
    }
    if (matches.isEmpty()) {
        fail(tr("Hakua vastaavaa tiedostoa ei löydy:\n%1").arg(native(from)));
        return std::nullopt;
    }
    return matches;
}

bool FileOperation::makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    fail(tr("Kansiota ei voi luoda:\n%1").arg(native(path)));
    return false;
}

bool FileOperation::copyOrMove(const QStringList &items, bool move)
{
    const QString to = m_copy.FileNameTo;
    if (to.isEmpty()) {
        fail(tr("Kohdetta ei ole annettu."));
        return false;
    }
    // Several entries, or an existing folder, receive the entries by their
    // own names; a single entry is otherwise copied to the name given.
    const bool intoFolder = hasWildcard(QFileInfo(m_copy.FileNameFrom).fileName()) || QFileInfo(to).isDir();
    if (intoFolder && !makeFolder(to))
        return false;
    for (const QString &from : items) {
        const QString target = intoFolder ? to + QLatin1Char('/') + QFileInfo(from).fileName() : to;
        if (isSameOrInside(target, from)) {
            fail(tr("Kohde on sama kuin lähde tai sen sisällä:\n%1").arg(native(target)));
            return false;
        }
        if (!intoFolder && !makeFolder(QFileInfo(target).absolutePath()))
            return false;
        if ((move ? moveEntry(from, target) : copyEntry(from, target)) == Outcome::Stopped)
            return false;
    }
    return true;
}

FileOperation::Outcome FileOperation::confirmReplace(const QString &from, const QString &to)
{
    if (isRealFolder(to) != isRealFolder(from))
        return fail(tr("Kohteessa on jo samanniminen tiedosto tai kansio:\n%1").arg(native(to)));
    if (m_replaceAll)
        return Outcome::Done;
    const auto answer = Dialogs::messageBox(
        tr("Kohteessa on jo tiedosto\n%1\nKorvataanko se tiedostolla\n%2?").arg(native(to), native(from)),
        QStringLiteral("Vahvista"), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel);
    switch (answer) {
    case QMessageBox::YesToAll: m_replaceAll = true; return Outcome::Done;
    case QMessageBox::Yes: return Outcome::Done;
    case QMessageBox::No: return Outcome::Skipped;
    default: return Outcome::Stopped;
    }
}

FileOperation::Outcome FileOperation::copyEntry(const QString &from, const QString &to)
{
    if (!isRealFolder(from)) {
        if (existsOrIsLink(to)) {
            const Outcome answer = confirmReplace(from, to);
            if (answer != Outcome::Done)
                return answer;
        }
        return copyFile(from, to);
    }
    if (existsOrIsLink(to) && !isRealFolder(to))
        return fail(tr("Kohteessa on jo samanniminen tiedosto tai kansio:\n%1").arg(native(to)));
    if (!makeFolder(to))
        return Outcome::Stopped;
    for (const QString &name : folderEntries(from)) {
        if (copyEntry(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name) == Outcome::Stopped)
            return Outcome::Stopped;
    }
    return Outcome::Done;
}

// The copy is written beside the target and takes its place only when whole,
// so a failed copy leaves a replaced file as it was.
FileOperation::Outcome FileOperation::copyFile(const QString &from, const QString &to)
{
    const auto failure = [&](const QString &reason) {
        return fail(tr("Tiedostoa %1 ei voi kopioida kohteeseen %2:\n%3").arg(native(from), native(to), reason));
    };
    // A pipe or a device would block the read or never end.
    if (!QFileInfo(from).isFile())
        return failure(tr("Se ei ole tavallinen tiedosto."));
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return failure(in.errorString());
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return failure(out.errorString());
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0)
            return failure(in.errorString());
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got)
            return failure(out.errorString());
    }
    if (!out.commit())
        return failure(out.errorString());
    QFile copied(to);
    if (copied.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        copied.setFileTime(in.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
    copied.close();
    copied.setPermissions(in.permissions());
    return Outcome::Done;
}

FileOperation::Outcome FileOperation::moveEntry(const QString &from, const QString &to)
{
    if (!existsOrIsLink(to))
        return relocate(from, to);
    if (!isRealFolder(from)) {
        const Outcome answer = confirmReplace(from, to);
        return answer == Outcome::Done ? relocate(from, to) : answer;
    }
    if (!isRealFolder(to))
        return fail(tr("Kohteessa on jo samanniminen tiedosto tai kansio:\n%1").arg(native(to)));
    // Into an existing folder: move what is inside; the folder goes when
    // nothing was left behind (rmdir takes only an empty one).
    for (const QString &name : folderEntries(from)) {
        if (moveEntry(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name) == Outcome::Stopped)
            return Outcome::Stopped;
    }
    QDir().rmdir(from);
    return Outcome::Done;
}

// Moves an entry whose target is free or confirmed to be replaced.
FileOperation::Outcome FileOperation::relocate(const QString &from, const QString &to)
{
    const auto failure = [&](const QString &reason) {
        return fail(tr("Kohdetta %1 ei voi siirtää kohteeseen %2:\n%3").arg(native(from), native(to), reason));
    };
    std::error_code error;
    if (renameInPlace(from, to, error))
        return Outcome::Done;
    if (error != std::errc::cross_device_link)
        return failure(QString::fromStdString(error.message()));
    // Another file system: copy, and remove the original only when all of it arrived.
    const Outcome copied = isRealFolder(from) ? copyEntry(from, to) : copyFile(from, to);
    if (copied != Outcome::Done)
        return copied;
    const bool removed = isRealFolder(from) ? QDir(from).removeRecursively() : QFile::remove(from);
    return removed ? Outcome::Done : failure(tr("Alkuperäistä ei voitu poistaa, joten se on nyt kahdessa paikassa."));
}

bool FileOperation::moveToTrash(const QStringList &items)
{
    const QString question = items.size() == 1 ? tr("Siirretäänkö %1 roskakoriin?").arg(native(items.constFirst()))
                                               : tr("Siirretäänkö nämä %1 kohdetta roskakoriin?").arg(items.size());
    if (!confirm(question))
        return false;
    for (const QString &path : items) {
        if (trash(path) == Outcome::Stopped)
            return false;
    }
    return true;
}

// Qt files the entry under the working folder when the data folder that holds
// the trash is missing, and then reports a relative path: make the folder
// first, and treat a relative answer as the failure it is.
FileOperation::Outcome FileOperation::trash(const QString &path)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return fail(tr("Roskakoria ei voi luoda kansioon %1, joten kohdetta %2 ei poistettu.")
                        .arg(native(dataHome), native(path)));
    QString pathInTrash;
    if (!QFile::moveToTrash(path, &pathInTrash))
        return fail(tr("Kohdetta %1 ei voi siirtää roskakoriin.").arg(native(path)));
    if (QFileInfo(pathInTrash).isRelative()) {
        std::error_code error;
        const bool restored = renameInPlace(pathInTrash, path, error);
        return fail(restored ? tr("Kohdetta %1 ei voi siirtää roskakoriin.").arg(native(path))
                             : tr("Kohdetta %1 ei voitu siirtää roskakoriin; se on nyt nimellä %2.")
                                   .arg(native(path), native(QFileInfo(pathInTrash).absoluteFilePath())));
    }
    return Outcome::Done;
}

bool FileOperation::rename(const QStringList &items)
{
    if (items.size() != 1 || hasWildcard(QFileInfo(m_copy.FileNameFrom).fileName())) {
        fail(tr("Nimeä voi muuttaa vain yhdeltä tiedostolta tai kansiolta kerrallaan:\n%1")
                 .arg(native(m_copy.FileNameFrom)));
        return false;
    }
    const QString from = items.constFirst();
    const QString to = m_copy.FileNameTo;
    if (to.isEmpty()) {
        fail(tr("Uutta nimeä ei ole annettu."));
        return false;
    }
    // A bare name renames in place; a path may also move the entry.
    const QString target = to.contains(QLatin1Char('/')) ? to : QFileInfo(from).path() + QLatin1Char('/') + to;
    if (existsOrIsLink(target)) {
        fail(tr("Nimeä ei voi muuttaa, sillä %1 on jo olemassa.").arg(native(target)));
        return false;
    }
    // QDir::rename never replaces an existing entry.
    if (!QDir().rename(from, target)) {
        fail(tr("Kohteen %1 nimeä ei voi muuttaa nimeksi %2.").arg(native(from), native(target)));
        return false;
    }
    return true;
}

} // namespace

TJCopy::TJCopy(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("JCopy"));
}

bool TJCopy::Execute()
{
    return FileOperation(*this).run();
}

#include "moc_JCopy.cpp"
