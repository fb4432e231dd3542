#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The settings store's contents and its file: a tree of keys holding named
// text and integer values, kept as UTF-8 text in the layout of a registry
// export ("[HKEY_CURRENT_USER\a\b]" sections, "Name"="text" and
// "Name"=dword:0000002a lines). Key and value names compare without regard to
// letter case and keep the case they were first written with.
//
// Reading and writing take time in proportion to the file's size: every name
// is found through an index, and the tree is walked without recursion. A file
// beyond the limits below is no store anyone wrote by hand or by program; it
// is refused as damaged rather than read for minutes.
namespace RegistryFile {

inline constexpr int MaxDepth = 64;
inline constexpr qsizetype MaxLineBytes = qsizetype(1) << 20;
inline constexpr qsizetype MaxKeys = 100000;

struct Value
{
    enum Type { String, Integer };
    QString name;
    Type type = String;
    QString text;
    qint32 number = 0;
};

class Tree final
{
public:
    static constexpr qsizetype Root = 0;
    static constexpr qsizetype NoKey = -1;

    Tree();

    // A key by its path below the root ("software\halmetu"); NoKey when absent.
    qsizetype find(QStringView path) const;
    // The key, with every missing key above it, as a program creates keys;
    // NoKey for the root, a key without a name, a line break in a name, or a
    // path past the limits above.
    qsizetype ensure(QStringView path);
    // Removes the key and everything below it. A key above it that only
    // existed as part of its path goes with it.
    void remove(qsizetype key);

    // The path as first written, without the root.
    QString path(qsizetype key) const;
    QStringList keyNames(qsizetype key) const;
    QStringList valueNames(qsizetype key) const;
    const Value *value(qsizetype key, QStringView name) const;
    void setValue(qsizetype key, Value value);

    qsizetype keyCount() const { return m_keyCount; }

private:
    friend QByteArray format(const Tree &tree);
    friend struct Parser;

    struct Node
    {
        QString name;
        qsizetype parent = NoKey;
        // Written as a section of its own. A key that the file only names as
        // part of a longer path exists, but is not written back on its own.
        bool listed = false;
        bool alive = true;
        QList<qsizetype> children;
        QList<Value> values;
    };

    // A name under one key, case-folded: one index for every key's sub-keys
    // and one for every key's values.
    struct Name
    {
        qsizetype key;
        QString folded;
        friend bool operator==(const Name &, const Name &) = default;
        friend size_t qHash(const Name &name, size_t seed = 0) { return qHashMulti(seed, name.key, name.folded); }
    };

    qsizetype addChild(qsizetype key, QStringView name, QString foldedName);
    void detach(qsizetype key);
    void discard(qsizetype key);
    qsizetype walk(QStringView path, bool create, bool listLast);

    QList<Node> m_nodes;
    QHash<Name, qsizetype> m_children; // the sub-key's node
    QHash<Name, qsizetype> m_values;   // the value's place in its key's values
    qsizetype m_keyCount = 0;
};

enum class Problem { None, NotUtf8, BadLine, TooDeep, LineTooLong, TooManyKeys };

struct ParseResult
{
    Tree tree;
    Problem problem = Problem::None;
    qsizetype line = 0; // 1-based line of the problem
    bool ok() const { return problem == Problem::None; }
};

ParseResult parse(const QByteArray &bytes);
QByteArray format(const Tree &tree);

// Why a file was refused, in Finnish, for the user's notice.
QString problemText(const ParseResult &result);

// Whether a value can be written without making a line the reader refuses.
bool fitsOnALine(const Value &value);

} // namespace RegistryFile
