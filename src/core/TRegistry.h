#pragma once

#include "RegistryFile.h"

#include <QString>
#include <QStringList>

#include <functional>

// The per-user settings store: a tree of keys holding named text and integer
// values, kept in one file in the layout of a registry export. Key paths are
// written as the program writes them ("\software\halmetu\Kelmiko", leading
// backslash for an absolute path, none for one below the open key). Names
// compare without regard to letter case and keep the case they were written
// with.
//
// Every TRegistry reads and writes the run's one copy of the store in
// memory. The file is read when the store is first used and again only when
// it has changed since (another running copy wrote it). Every write takes the
// store's lock file, replays the run's changes over the file as it is and
// puts it on disk before the call returns, so two running copies of the
// program share the store and neither loses the other's values. Writes made
// while a WriteTogether lives go to disk as one, when it is committed.
//
// A write that fails raises ERegistryException; the same failure again in the
// same run is not raised twice: the change stays in memory and the next
// write tries the disk again.
//
// A store that cannot be read or is damaged is set aside under another name,
// the user is told once, and the run goes on with an empty store. A value of
// the wrong type reads as its default, and the user is told once.
class TRegistry final
{
public:
    // A store at every limit of RegistryFile fits; a bigger file is set aside.
    static constexpr qint64 MaxStoreBytes = qint64(8) << 20;

    // The writes of one handler, put on disk in one write. A WriteTogether
    // that ends without commit() (an exception) still writes what was
    // written before, and leaves a failure for the next write to report.
    class WriteTogether final
    {
    public:
        WriteTogether();
        ~WriteTogether();
        WriteTogether(const WriteTogether &) = delete;
        WriteTogether &operator=(const WriteTogether &) = delete;
        // Throws ERegistryException as a single write would.
        void commit();

    private:
        bool m_committed = false;
    };

    TRegistry();

    bool KeyExists(const QString &key);
    // Opens the key, creating it (and the keys above it) when canCreate is set.
    bool OpenKey(const QString &key, bool canCreate);
    bool CreateKey(const QString &key);
    bool DeleteKey(const QString &key);
    void CloseKey();

    bool ValueExists(const QString &name) const;
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

    // Absent values, and values of the other type, read as "", 0 and false.
    QString ReadString(const QString &name) const;
    int ReadInteger(const QString &name) const;
    bool ReadBool(const QString &name) const;

    // A write that fails raises ERegistryException naming the store and the reason.
    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    void WriteBool(const QString &name, bool value);

    QString CurrentPath() const { return m_currentPath; }

    // $XDG_CONFIG_HOME/halmetu/Kelmiko.reg, ~/.config when the variable is unset.
    static QString storePath();

    // How the store's notices reach the user. The application object puts
    // its message box here; until then, and in a program without one, they
    // go to standard error.
    using NoticeHandler = void (*)(const QString &text);
    static void setNoticeHandler(NoticeHandler handler);

private:
    QString absolutePath(const QString &key) const;
    qsizetype currentKey() const;
    const RegistryFile::Value *findValue(const QString &name) const;
    const RegistryFile::Value *typedValue(const QString &name, RegistryFile::Value::Type type) const;
    const RegistryFile::Tree &tree() const;
    static void changeStore(const std::function<void(RegistryFile::Tree &)> &change);
    static qsizetype ensureKey(RegistryFile::Tree &tree, const QString &path);
    void writeValue(RegistryFile::Value value);

    QString m_currentPath;
    bool m_open = false;
};
