/*
 * Keeps the settings in one file and works on a copy of it in m_tree. OpenKey and KeyExists read
 * the file afresh through loadStore; the value and name getters answer from the copy, so they need
 * an open key and see another program's changes only after a later read. Changes go through
 * changeStore, which holds StoreLock, applies the change to a fresh read and writes the result
 * before m_tree takes it over. A file that cannot be read is moved aside by setAside, and tellOnce
 * informs the user.
 */
#include "TRegistry.h"

#include "AtomicFile.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "SystemError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <cstdio>

using RegistryFile::Tree;
using RegistryFile::Value;

namespace {

// No store of settings comes near this; a bigger file is damage.
constexpr qint64 MaxStoreSize = qint64(64) << 20;
// Another copy holds the lock for the few milliseconds of one write.
constexpr int LockWaitMs = 10000;

QString tr(const char *text)
{
    return QCoreApplication::translate("TRegistry", text);
}

// Each notice about the store is given once in a run.
void tellOnce(const QString &subject, const QString &text)
{
    static QSet<QString> told;
    if (text.isEmpty() || told.contains(subject))
        return;
    // Marked before the box opens, so a second call made while it is on the screen stays quiet. An
    // empty text returns earlier and marks nothing.
    told.insert(subject);
    Dialogs::messageBox(text, QStringLiteral("Huom!"), QMessageBox::Warning, QMessageBox::Ok);
}

struct LoadedStore
{
    Tree tree;
    // False when the file on disk could neither be read nor set aside:
    // writing would throw away what it holds.
    bool canOverwrite = true;
    QString notice;
};

LoadedStore setAside(const QString &path, const QString &reason)
{
    // The new name lies in the same folder, so a plain rename is enough, and the milliseconds keep
    // files set aside in the same second apart.
    const QString aside = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    LoadedStore store;
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0) {
        store.notice = tr("Asetustiedostoa %1 ei voitu lukea: %2. Se on tallessa nimellä %3, ja ohjelma jatkaa "
                          "oletusasetuksin.")
                           .arg(path, reason, aside);
        // canOverwrite stays true: the path is free now, and the next write makes a new file
        // there.
        return store;
    }
    // Another running copy set it aside first.
    if (errno == ENOENT)
        return store;
    store.notice = tr("Asetustiedostoa %1 ei voitu lukea: %2. Sitä ei voitu siirtää sivuun (%3), joten ohjelma "
                      "jatkaa oletusasetuksin eikä tallenna asetuksia sen päälle.")
                       .arg(path, reason, systemErrorText(errno));
    store.canOverwrite = false;
    return store;
}

LoadedStore loadStore()
{
    const QString path = TRegistry::storePath();
    FileRead read = tryReadWholeFile(path, MaxStoreSize);
    // No file yet is a normal first run: an empty tree, no notice, and writing allowed.
    if (read.problem == FileRead::System && (read.error == ENOENT || read.error == ENOTDIR))
        return {};
    if (!read.ok())
        return setAside(path, readFailureReason(read));
    RegistryFile::ParseResult parsed = RegistryFile::parse(read.bytes);
    if (!parsed.ok())
        return setAside(path, RegistryFile::problemText(parsed));
    return {std::move(parsed.tree)};
}

void tellAboutLoad(const LoadedStore &store)
{
    // The subject holds the path but not the reason, so a second failed load in the same run is
    // silent even when its cause differs. The "load" prefix keeps it apart from the "type"
    // subjects of typedValue.
    tellOnce(QStringLiteral("load\n") + TRegistry::storePath(), store.notice);
}

// Two copies of the program write one at a time, each into what the other
// left on disk.
class StoreLock final
{
public:
    // Either holds the lock when it returns or throws. The folder has to be made first, because
    // the lock file lies beside the store and could not be created without it.
    explicit StoreLock(const QString &storePath)
        : m_lock(storePath + QStringLiteral(".lock"))
    {
        const QString folder = QFileInfo(storePath).absolutePath();
        if (const int error = makeFolderPath(folder))
            throw ERegistryException(
                tr("Asetustiedoston kansiota %1 ei voi luoda:\n%2.").arg(folder, systemErrorText(error)));
        if (lockWithin(LockWaitMs))
            return;
        const QString lockPath = storePath + QStringLiteral(".lock");
        switch (m_lock.error()) {
        case QLockFile::LockFailedError:
            throw ERegistryException(tr("Asetustiedostoa %1 ei voi tallentaa: toinen ohjelma on pitänyt sitä "
                                        "lukittuna yli %2 sekuntia (lukkotiedosto %3).")
                                         .arg(storePath)
                                         .arg(LockWaitMs / 1000)
                                         .arg(lockPath));
        case QLockFile::PermissionError:
            throw ERegistryException(tr("Asetustiedostoa %1 ei voi tallentaa: lukkotiedostoa %2 ei voi luoda:\n%3.")
                                         .arg(storePath, lockPath, systemErrorText(EACCES)));
        default:
            throw ERegistryException(tr("Asetustiedostoa %1 ei voi tallentaa: lukkotiedostoa %2 ei voi kirjoittaa.")
                                         .arg(storePath, lockPath));
        }
    }

private:
    // QLockFile's own wait doubles its pauses up to seconds, so a copy that
    // writes often could keep another out for the whole wait; short, uneven
    // pauses give each a fair turn.
    bool lockWithin(int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        // Tries at least once, then pauses 2 to 9 ms between tries. Only a lock held by someone
        // else is worth waiting for; other errors, such as a folder without write permission, end
        // the wait at once, and the constructor words them from m_lock.error().
        while (!m_lock.tryLock(0)) {
            if (m_lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
                return false;
            QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
        }
        return true;
    }

    QLockFile m_lock;
};

} // namespace

TRegistry::TRegistry() = default;

QString TRegistry::storePath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/halmetu/Kelmiko.reg");
}

// Gives the path from the root without outer backslashes. With "software\halmetu" open, "Kelmiko"
// becomes "software\halmetu\Kelmiko", while "\software\" becomes "software" whatever is open. An
// empty key means the open key itself. With no key open, a relative path counts from the root.
QString TRegistry::absolutePath(const QString &key) const
{
    QString path = key;
    const bool absolute = path.startsWith(QLatin1Char('\\'));
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    if (absolute || !m_open || m_currentPath.isEmpty())
        return path;
    return path.isEmpty() ? m_currentPath : m_currentPath + QLatin1Char('\\') + path;
}

// Takes no lock, so what it reads may be out of date a moment later; changeStore therefore reads
// again under the lock before it changes anything.
void TRegistry::reload()
{
    LoadedStore store = loadStore();
    m_tree = std::move(store.tree);
    tellAboutLoad(store);
}

// Locks the store, reads it as it is on disk now, changes it and writes it;
// the notices of the read wait until the lock is given back.
template<typename Change>
void TRegistry::changeStore(Change change)
{
    const QString path = storePath();
    LoadedStore store;
    {
        // The inner block ends the lock before tellAboutLoad can open a message box; otherwise
        // another copy would wait on the user and run into LockWaitMs. The read belongs inside the
        // lock too: a change made to an older tree would wipe out what another copy wrote in
        // between.
        const StoreLock lock(path);
        store = loadStore();
        if (store.canOverwrite) {
            change(store.tree);
            try {
                writeFileAtomically(path, RegistryFile::format(store.tree));
            } catch (const EFileError &error) {
                throw ERegistryException(error.message());
            }
        }
    }
    // Reached only when nothing above threw, so after a failed change or write m_tree still holds
    // the earlier settings.
    m_tree = std::move(store.tree);
    tellAboutLoad(store);
    if (!store.canOverwrite)
        throw ERegistryException(
            tr("Asetusta ei tallennettu: asetustiedostoa %1 ei voi lukea, eikä sen päälle kirjoiteta.").arg(path));
}

qsizetype TRegistry::ensureKey(Tree &tree, const QString &path) const
{
    const qsizetype key = tree.ensure(path);
    // Throwing here, inside the change given to changeStore, leaves before the write, so the file
    // stays as it was.
    if (key == Tree::NoKey)
        throw ERegistryException(tr("Asetusavainta \\%1 ei voi luoda: avaimia olisi yli %2, polussa yli %3 tasoa, "
                                    "polku olisi liian pitkä tai siinä on rivinvaihto.")
                                     .arg(path)
                                     .arg(RegistryFile::MaxKeys)
                                     .arg(RegistryFile::MaxDepth));
    return key;
}

bool TRegistry::KeyExists(const QString &key)
{
    const QString path = absolutePath(key);
    reload();
    return m_tree.find(path) != Tree::NoKey;
}

// On false the key that was open before stays open, though m_tree has been read anew. When the key
// is missing and may be created, changeStore adds it and refreshes m_tree, which is why the path
// is looked up a second time below.
bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString path = absolutePath(key);
    reload();
    if (m_tree.find(path) == Tree::NoKey) {
        if (!canCreate)
            return false;
        changeStore([&](Tree &tree) { ensureKey(tree, path); });
    }
    const qsizetype found = m_tree.find(path);
    // Takes the spelling held in the tree, which can differ from the caller's in letter case.
    m_currentPath = found == Tree::NoKey ? path : m_tree.path(found);
    m_open = true;
    return true;
}

bool TRegistry::CreateKey(const QString &key)
{
    const QString path = absolutePath(key);
    changeStore([&](Tree &tree) { ensureKey(tree, path); });
    return true;
}

bool TRegistry::DeleteKey(const QString &key)
{
    const QString path = absolutePath(key);
    // An empty path is the root; deleting that is refused before the store is locked.
    if (path.isEmpty())
        return false;
    bool found = false;
    changeStore([&](Tree &tree) {
        const qsizetype index = tree.find(path);
        // Set from the tree read under the lock, so the answer matches what was on disk at the
        // moment of the deletion.
        found = index != Tree::NoKey;
        tree.remove(index);
    });
    return found;
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_currentPath.clear();
}

qsizetype TRegistry::currentKey() const
{
    // Looked up by path each time, as every reload or change replaces m_tree and a kept index
    // could then mean another key.
    return m_open ? m_tree.find(m_currentPath) : Tree::NoKey;
}

const Value *TRegistry::findValue(const QString &name) const
{
    const qsizetype key = currentKey();
    return key == Tree::NoKey ? nullptr : m_tree.value(key, name);
}

// A value of the other type is damage the user is told about once; the
// reader goes on with the default, so no command stops on it.
const Value *TRegistry::typedValue(const QString &name, Value::Type type) const
{
    const Value *value = findValue(name);
    if (!value || value->type == type)
        return value;
    // Names compare without regard to case, so the subject is folded: "Font" and "font" in one key
    // give one notice, the same name in two keys gives two.
    const QString subject = QStringLiteral("type\n%1\n%2\n%3")
                                .arg(storePath(), m_currentPath.toCaseFolded(), name.toCaseFolded());
    const bool text = type == Value::String;
    tellOnce(subject, tr("Asetuksen \"%1\" arvo avaimessa \\%2 on väärää tyyppiä: sen pitäisi olla %3. Ohjelma "
                         "käyttää sen sijaan oletusarvoa (%4), kunnes asetus tallennetaan uudelleen.")
                          .arg(name, m_currentPath, text ? tr("teksti") : tr("luku"),
                               text ? tr("tyhjä teksti") : tr("0")));
    return nullptr;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return findValue(name) != nullptr;
}

QStringList TRegistry::GetKeyNames() const
{
    const qsizetype key = currentKey();
    return key == Tree::NoKey ? QStringList() : m_tree.keyNames(key);
}

QStringList TRegistry::GetValueNames() const
{
    const qsizetype key = currentKey();
    return key == Tree::NoKey ? QStringList() : m_tree.valueNames(key);
}

QString TRegistry::ReadString(const QString &name) const
{
    const Value *value = typedValue(name, Value::String);
    return value ? value->text : QString();
}

int TRegistry::ReadInteger(const QString &name) const
{
    const Value *value = typedValue(name, Value::Integer);
    return value ? value->number : 0;
}

bool TRegistry::ReadBool(const QString &name) const
{
    // An absent value or one of the wrong type reads as 0 and so as false; any other number, such
    // as -1, is true.
    return ReadInteger(name) != 0;
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    writeValue({name, Value::String, value, 0});
}

void TRegistry::WriteInteger(const QString &name, int value)
{
    writeValue({name, Value::Integer, QString(), value});
}

void TRegistry::WriteBool(const QString &name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void TRegistry::writeValue(Value value)
{
    if (!m_open || m_currentPath.isEmpty())
        throw ERegistryException(tr("Asetusta \"%1\" ei voi kirjoittaa: avainta ei ole avattu").arg(value.name));
    // Checked before the lock is taken, so an overlong value costs no wait and leaves the file
    // untouched.
    if (!RegistryFile::fitsOnALine(value))
        throw ERegistryException(tr("Asetusta \"%1\" ei voi kirjoittaa: arvo on yli %2 tavua pitkä")
                                     .arg(value.name)
                                     .arg(RegistryFile::MaxLineBytes));
    // ensureKey rather than a lookup: another copy may have deleted the open key since it was
    // opened, and the write then makes it again.
    changeStore([&](Tree &tree) { tree.setValue(ensureKey(tree, m_currentPath), std::move(value)); });
}
