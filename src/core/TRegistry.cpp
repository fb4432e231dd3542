#include "TRegistry.h"

#include "AtomicFile.h"
#include "Exceptions.h"
#include "SystemError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <sys/stat.h>

using RegistryFile::Tree;
using RegistryFile::Value;

namespace {

// A store at every limit of RegistryFile (100,000 keys) stays under this;
// a bigger file is damage, set aside rather than read for seconds.
constexpr qint64 MaxStoreSize = TRegistry::MaxStoreBytes;
// Another copy holds the lock for the few milliseconds of one write.
constexpr int LockWaitMs = 10000;

QString tr(const char *text)
{
    return QCoreApplication::translate("TRegistry", text);
}

TRegistry::NoticeHandler g_noticeHandler = nullptr;

// Each notice about the store is given once in a run.
void tellOnce(const QString &subject, const QString &text)
{
    static QSet<QString> told;
    if (text.isEmpty() || told.contains(subject))
        return;
    told.insert(subject);
    if (g_noticeHandler)
        g_noticeHandler(text);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
}

struct LoadedStore
{
    Tree tree;
    // False when the file on disk could neither be read nor set aside:
    // writing would throw away what it holds.
    bool canOverwrite = true;
    // The file is no longer where it was read from.
    bool movedAside = false;
    QString notice;
};

// A name beside the store, not taken yet, for a damaged store kept aside: the
// time, with a number after it for a second one within the same millisecond.
QString asideName(const QString &path)
{
    const QString stamped = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    QString aside = stamped;
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = stamped + QLatin1Char('-') + QString::number(number);
    return aside;
}

LoadedStore setAside(const QString &path, const QString &reason)
{
    const QString aside = asideName(path);
    LoadedStore store;
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0) {
        store.movedAside = true;
        store.notice = tr("Asetustiedostoa %1 ei voitu lukea: %2. Se on tallessa nimellä %3, ja ohjelma jatkaa "
                          "oletusasetuksin.")
                           .arg(path, reason, aside);
        return store;
    }
    // Another running copy set it aside first.
    store.movedAside = errno == ENOENT;
    if (store.movedAside)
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
    if (read.problem == FileRead::System && (read.error == ENOENT || read.error == ENOTDIR))
        return {};
    if (!read.ok())
        return setAside(path, readFailureReason(read));
    RegistryFile::ParseResult parsed = RegistryFile::parse(read.bytes);
    if (!parsed.ok())
        return setAside(path, RegistryFile::problemText(parsed));
    return {std::move(parsed.tree)};
}

void tellAboutLoad(const QString &path, const QString &notice)
{
    tellOnce(QStringLiteral("load\n") + path, notice);
}

// Two copies of the program write one at a time, each into what the other
// left on disk.
class StoreLock final
{
public:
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
        while (!m_lock.tryLock(0)) {
            if (m_lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
                return false;
            QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
        }
        return true;
    }

    QLockFile m_lock;
};

// What the file on disk is: a write of another copy renames a new file into
// place, and an edit by hand changes its size or times.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const QString &path)
    {
        struct stat info
        {
        };
        FileStamp stamp;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return stamp;
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modified = info.st_mtim;
        stamp.changed = info.st_ctim;
        return stamp;
    }

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        const auto same = [](const timespec &x, const timespec &y) {
            return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
        };
        return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size
            && same(a.modified, b.modified) && same(a.changed, b.changed);
    }
};

// A write that fails for a reason the user has been given in this run goes
// on in memory without a second box; the next write tries the disk again.
void raiseOncePerRun(const QString &message)
{
    static QSet<QString> raised;
    if (raised.contains(message))
        return;
    raised.insert(message);
    throw ERegistryException(message);
}

// The run's one copy of the store, which every TRegistry reads and writes.
// It is read when first needed and again only when the file has changed
// since (another running copy wrote it); a read costs a look at the file's
// stamp. Each change is applied to the copy at once and kept until it is on
// disk, so that a write can replay the run's changes over what another copy
// left there, under the lock.
class StoreCopy final
{
public:
    static StoreCopy &instance()
    {
        static StoreCopy copy;
        return copy;
    }

    const Tree &tree()
    {
        refresh();
        return m_tree;
    }

    void change(const std::function<void(Tree &)> &change)
    {
        refresh();
        try {
            change(m_tree);
        } catch (...) {
            // The change may have got halfway; the file and the pending
            // changes still say what the store holds.
            m_stale = true;
            throw;
        }
        m_pending.append(change);
        if (m_batchDepth == 0)
            flush();
    }

    void beginBatch() { ++m_batchDepth; }
    // The outermost end writes; with `report` false, a failure stays
    // pending for the next write to try again.
    void endBatch(bool report)
    {
        if (--m_batchDepth > 0)
            return;
        if (report) {
            flush();
            return;
        }
        try {
            flush();
        } catch (const ERegistryException &) {
        }
    }

private:
    void refresh()
    {
        const QString path = TRegistry::storePath();
        if (path != m_path) {
            // Another store altogether (tests give each its own folder).
            m_path = path;
            m_pending.clear();
            m_stale = true;
        }
        if (!m_stale && FileStamp::of(m_path) == m_stamp)
            return;
        tellAboutLoad(m_path, reload());
    }

    // Reads the file as it is now and replays the changes not yet on it;
    // the notice about the read, which waits until the lock is given back.
    QString reload()
    {
        // Taken before the read: a file replaced meanwhile is read again next time.
        m_stamp = FileStamp::of(m_path);
        LoadedStore store = loadStore();
        if (store.movedAside)
            m_stamp = FileStamp::of(m_path);
        m_tree = std::move(store.tree);
        m_canOverwrite = store.canOverwrite;
        m_stale = false;
        try {
            for (const auto &change : std::as_const(m_pending))
                change(m_tree);
        } catch (...) {
            m_pending.clear();
            m_stale = true;
            throw;
        }
        return store.notice;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        QString notice;
        QString failure;
        bool refused = false;
        try {
            const StoreLock lock(m_path);
            if (m_stale || FileStamp::of(m_path) != m_stamp)
                notice = reload();
            refused = !m_canOverwrite;
            if (!refused)
                write();
        } catch (const EFileError &error) {
            failure = error.message();
        } catch (const ERegistryException &error) {
            failure = error.message();
        }
        tellAboutLoad(m_path, notice);
        if (refused)
            failure =
                tr("Asetusta ei tallennettu: asetustiedostoa %1 ei voi lukea, eikä sen päälle kirjoiteta.").arg(m_path);
        if (!failure.isEmpty())
            raiseOncePerRun(failure);
    }

    void write()
    {
        const QByteArray bytes = RegistryFile::format(m_tree);
        if (bytes.size() > MaxStoreSize) {
            // The next read would set the file aside: the change is refused.
            m_pending.clear();
            m_stale = true;
            throw ERegistryException(
                tr("Asetusta ei tallennettu: asetustiedosto %1 kasvaisi yli %2 tavun.").arg(m_path).arg(MaxStoreSize));
        }
        writeFileAtomically(m_path, bytes);
        m_stamp = FileStamp::of(m_path);
        m_pending.clear();
    }

    QString m_path;
    FileStamp m_stamp;
    Tree m_tree;
    bool m_stale = true;
    bool m_canOverwrite = true;
    QList<std::function<void(Tree &)>> m_pending;
    int m_batchDepth = 0;
};

StoreCopy &store()
{
    return StoreCopy::instance();
}

} // namespace

TRegistry::TRegistry() = default;

TRegistry::WriteTogether::WriteTogether()
{
    store().beginBatch();
}

TRegistry::WriteTogether::~WriteTogether()
{
    if (!m_committed)
        store().endBatch(false);
}

void TRegistry::WriteTogether::commit()
{
    if (std::exchange(m_committed, true))
        return;
    store().endBatch(true);
}

void TRegistry::setNoticeHandler(NoticeHandler handler)
{
    g_noticeHandler = handler;
}

QString TRegistry::storePath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/halmetu/Kelmiko.reg");
}

// The store outlives every caller, run-time modules included, and a text a
// module wrote as a literal lives in the module until it is unloaded: what
// goes into the store is a copy of its own.
namespace {
QString ownedCopy(const QString &text)
{
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}
} // namespace

QString TRegistry::absolutePath(const QString &key) const
{
    QString path = ownedCopy(key);
    const bool absolute = path.startsWith(QLatin1Char('\\'));
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    if (absolute || !m_open || m_currentPath.isEmpty())
        return path;
    return path.isEmpty() ? m_currentPath : m_currentPath + QLatin1Char('\\') + path;
}

const Tree &TRegistry::tree() const
{
    return store().tree();
}

void TRegistry::changeStore(const std::function<void(Tree &)> &change)
{
    store().change(change);
}

qsizetype TRegistry::ensureKey(Tree &tree, const QString &path)
{
    const qsizetype key = tree.ensure(path);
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
    return tree().find(absolutePath(key)) != Tree::NoKey;
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString path = absolutePath(key);
    if (tree().find(path) == Tree::NoKey) {
        if (!canCreate)
            return false;
        changeStore([path](Tree &tree) { ensureKey(tree, path); });
    }
    const qsizetype found = tree().find(path);
    m_currentPath = found == Tree::NoKey ? path : tree().path(found);
    m_open = true;
    return true;
}

bool TRegistry::CreateKey(const QString &key)
{
    const QString path = absolutePath(key);
    changeStore([path](Tree &tree) { ensureKey(tree, path); });
    return true;
}

bool TRegistry::DeleteKey(const QString &key)
{
    const QString path = absolutePath(key);
    if (path.isEmpty())
        return false;
    const bool found = tree().find(path) != Tree::NoKey;
    changeStore([path](Tree &tree) { tree.remove(tree.find(path)); });
    return found;
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_currentPath.clear();
}

qsizetype TRegistry::currentKey() const
{
    return m_open ? tree().find(m_currentPath) : Tree::NoKey;
}

const Value *TRegistry::findValue(const QString &name) const
{
    const qsizetype key = currentKey();
    return key == Tree::NoKey ? nullptr : tree().value(key, name);
}

// A value of the other type is damage the user is told about once; the
// reader goes on with the default, so no command stops on it.
const Value *TRegistry::typedValue(const QString &name, Value::Type type) const
{
    const Value *value = findValue(name);
    if (!value || value->type == type)
        return value;
    const QString subject =
        QStringLiteral("type\n%1\n%2\n%3").arg(storePath(), m_currentPath.toCaseFolded(), name.toCaseFolded());
    const bool text = type == Value::String;
    tellOnce(subject,
             tr("Asetuksen \"%1\" arvo avaimessa \\%2 on väärää tyyppiä: sen pitäisi olla %3. Ohjelma "
                "käyttää sen sijaan oletusarvoa (%4), kunnes asetus tallennetaan uudelleen.")
                 .arg(name, m_currentPath, text ? tr("teksti") : tr("luku"), text ? tr("tyhjä teksti") : tr("0")));
    return nullptr;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return findValue(name) != nullptr;
}

QStringList TRegistry::GetKeyNames() const
{
    const qsizetype key = currentKey();
    return key == Tree::NoKey ? QStringList() : tree().keyNames(key);
}

QStringList TRegistry::GetValueNames() const
{
    const qsizetype key = currentKey();
    return key == Tree::NoKey ? QStringList() : tree().valueNames(key);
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
    value.name = ownedCopy(value.name);
    value.text = ownedCopy(value.text);
    if (!m_open || m_currentPath.isEmpty())
        throw ERegistryException(tr("Asetusta \"%1\" ei voi kirjoittaa: avainta ei ole avattu").arg(value.name));
    if (!RegistryFile::fitsOnALine(value))
        throw ERegistryException(tr("Asetusta \"%1\" ei voi kirjoittaa: arvo on yli %2 tavua pitkä")
                                     .arg(value.name)
                                     .arg(RegistryFile::MaxLineBytes));
    changeStore([path = m_currentPath, value](Tree &tree) { tree.setValue(ensureKey(tree, path), value); });
}
