#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The per-user settings store: a tree of keys holding named text and integer
// values, kept in one file in the layout of a registry export. Key paths are
// written as the program writes them ("\software\halmetu\Kelmiko", leading
// backslash for an absolute path, none for one below the open key). Names
// compare without regard to letter case and keep the case they were written
// with. Every open reads the file anew; every write is on disk before the
// call returns, so two running copies of the program share the store.
class TRegistry final
{
public:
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

    // Absent values read as "", 0 and false; a value of the other type is an error.
    QString ReadString(const QString &name) const;
    int ReadInteger(const QString &name) const;
    bool ReadBool(const QString &name) const;

    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    void WriteBool(const QString &name, bool value);

    QString CurrentPath() const { return m_currentPath; }

    // $XDG_CONFIG_HOME/halmetu/Kelmiko.reg, ~/.config when the variable is unset.
    static QString storePath();

    struct Value
    {
        enum Type { String, Integer };
        QString name;
        Type type = String;
        QString text;
        qint32 number = 0;
    };

    struct Key
    {
        QString path; // without leading backslash, as first written
        QList<Value> values;
    };

private:
    QString absolutePath(const QString &key) const;
    const Key *currentKey() const;
    const Value *findValue(const QString &name) const;
    void writeValue(Value value);

    QList<Key> m_keys;
    QString m_currentPath;
    bool m_open = false;
};

// Reads and writes the store file's text. Exposed for tests.
namespace RegistryFile {
// Returns nothing when the text cannot be parsed.
std::optional<QList<TRegistry::Key>> parse(const QString &text);
QString format(const QList<TRegistry::Key> &keys);
} // namespace RegistryFile
