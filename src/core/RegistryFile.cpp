/*
 * Turns registry-export text into a tree of keys and values and back again. Reading goes line by
 * line through Parser, which remembers the key of the latest section and stores each value line
 * under it; writing walks the tree and builds the same kinds of line. Keys are named by their
 * index in one node list, and two hash indexes lead from a key and a case-folded name to a sub-key
 * or a value, so a change to the list must be matched in the indexes. Checks on names and line
 * lengths keep the tree to what the reader accepts.
 */
#include "RegistryFile.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <optional>

namespace RegistryFile {

namespace {

// Compared with letter case, unlike the key names after it. Paths inside the tree start behind its
// last backslash.
const QString RootPrefix = QStringLiteral("HKEY_CURRENT_USER\\");
const QString FileHeader = QStringLiteral("Windows Registry Editor Version 5.00");
constexpr QChar Separator = u'\\';

// The form a name has in both indexes. An entry must be stored, looked up and removed with the
// same folding, or it is not found.
QString folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

// "a\b\c" holds two separators and so three levels. An empty path would count as one, which is why
// walk() deals with it first.
qsizetype depthOf(QStringView path)
{
    return path.count(Separator) + 1;
}

// The inverse of readQuoted(). Line breaks become two characters, so a value with several lines of
// text still takes one line in the file.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += ch;
        }
    }
    return out;
}

// Reads a quoted, escaped string starting at pos (on the opening quote);
// leaves pos after the closing quote. Nothing on a malformed string.
std::optional<QString> readQuoted(QStringView line, qsizetype &pos)
{
    // Also catches a line that ends right after its equals sign, where pos is already at the end.
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar ch = line[pos];
        if (ch == u'"') {
            ++pos;
            return out;
        }
        if (ch != u'\\') {
            out += ch;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        switch (line[pos].unicode()) {
        case '\\': out += u'\\'; break;
        case '"': out += u'"'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        // Only the four escapes that escaped() makes are known; another one refuses the string
        // instead of being kept as it stands.
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

// Takes exactly eight hex digits in either letter case. At four bits each they fill the 32 bits,
// so the shift below cannot lose a digit.
std::optional<qint32> readDword(QStringView digits)
{
    if (digits.size() != 8)
        return std::nullopt;
    quint32 number = 0;
    for (const QChar ch : digits) {
        const char16_t c = ch.unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0'
            : c >= u'a' && c <= u'f'             ? c - u'a' + 10
            : c >= u'A' && c <= u'F'             ? c - u'A' + 10
                                                 : -1;
        if (digit < 0)
            return std::nullopt;
        number = number << 4 | quint32(digit);
    }
    // Keeps the bits and changes only the sign's reading: 0000002a gives 42 and ffffffff gives -1,
    // which valueLine() turns back into ffffffff.
    return qint32(number);
}

std::optional<Value> parseValueLine(QStringView line)
{
    qsizetype pos = 0;
    const auto name = readQuoted(line, pos);
    if (!name || pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    ++pos;
    Value value;
    value.name = *name;
    const QStringView rest = line.mid(pos);
    // A text value starts with a quote here, so the two forms cannot be confused. The type stays
    // String unless this branch changes it.
    if (rest.startsWith(QLatin1String("dword:"))) {
        const auto number = readDword(rest.mid(6));
        if (!number)
            return std::nullopt;
        value.type = Value::Integer;
        value.number = *number;
        return value;
    }
    const auto text = readQuoted(line, pos);
    // The closing quote must end the line; even a space after it makes the line malformed.
    if (!text || pos != line.size())
        return std::nullopt;
    value.text = *text;
    return value;
}

// Builds the line parseValueLine() reads. The number goes through quint32 and is padded with zeros
// to the eight digits readDword() insists on.
QString valueLine(const Value &value)
{
    QString line = QLatin1Char('"') + escaped(value.name) + QLatin1String("\"=");
    if (value.type == Value::Integer)
        line += QStringLiteral("dword:%1").arg(quint32(value.number), 8, 16, QLatin1Char('0'));
    else
        line += QLatin1Char('"') + escaped(value.text) + QLatin1Char('"');
    return line;
}

// The path is written without escapes. ensure() measures this same line and format() writes it, so
// the two agree on its length.
QString sectionLine(const QString &path)
{
    return QLatin1Char('[') + RootPrefix + path + QLatin1Char(']');
}

// Lines too long for the reader would make the next read refuse the file.
bool fits(const QString &line)
{
    // At most three UTF-8 bytes per UTF-16 unit; measured only when near.
    return line.size() * 3 <= MaxLineBytes || line.toUtf8().size() <= MaxLineBytes;
}

// A key without a name could not be told from the key above it in a path,
// and a line break would end the key's line in the file. The reader refuses
// what the writer could not write again.
bool isNamedOnOneLine(QStringView path)
{
    const bool emptyName = path.isEmpty() || path.startsWith(Separator) || path.endsWith(Separator)
        || path.contains(QLatin1String("\\\\"));
    return !emptyName && !path.contains(u'\n') && !path.contains(u'\r');
}

} // namespace

// --- The tree -------------------------------------------------------------------

Tree::Tree()
{
    // Must be the first node, since Tree::Root is index 0. It is left out of m_keyCount.
    m_nodes.append(Node{}); // the root, which holds no values of its own
}

// Works with the parent's index, not a reference to its node, because the append may move the
// whole list.
qsizetype Tree::addChild(qsizetype key, QStringView name, QString foldedName)
{
    const qsizetype index = m_nodes.size();
    Node node;
    node.name = name.toString();
    node.parent = key;
    m_nodes.append(std::move(node));
    m_nodes[key].children.append(index);
    m_children.insert({key, std::move(foldedName)}, index);
    ++m_keyCount;
    return index;
}

// The one way down a path, for looking up and for creating. When creating, listLast decides which
// new keys become sections: for a missing "a\b", false lists both a and b, while true lists only b
// and leaves a as part of the path.
qsizetype Tree::walk(QStringView path, bool create, bool listLast)
{
    if (path.isEmpty())
        return Root;
    // Tested before the loop, so a path that is too deep makes no keys at all.
    if (depthOf(path) > MaxDepth)
        return NoKey;
    qsizetype key = Root;
    for (const QStringView name : path.tokenize(Separator)) {
        QString foldedName = folded(name);
        qsizetype next = m_children.value({key, foldedName}, NoKey);
        if (next == NoKey) {
            if (!create || m_keyCount >= MaxKeys)
                return NoKey;
            next = addChild(key, name, std::move(foldedName));
            // A program's new key makes the keys above it, as the system does.
            m_nodes[next].listed = !listLast;
        }
        key = next;
    }
    // Also applies to a key that was there already: one known only from a longer path becomes a
    // section when it is named itself.
    if (create)
        m_nodes[key].listed = true;
    return key;
}

// The cast is sound because walk() changes nothing when create is false. An empty path gives Root,
// not NoKey.
qsizetype Tree::find(QStringView path) const
{
    return const_cast<Tree *>(this)->walk(path, false, false);
}

qsizetype Tree::ensure(QStringView path)
{
    // Refused here, before anything is made, because the tree must not hold a key whose section
    // line the reader would reject.
    if (!isNamedOnOneLine(path) || !fits(sectionLine(path.toString())))
        return NoKey;
    return walk(path, true, false);
}

// Unhooks the key from its parent's list and index entry. It needs the node's name and parent, so
// it has to run before discard().
void Tree::detach(qsizetype key)
{
    Node &parent = m_nodes[m_nodes[key].parent];
    parent.children.removeOne(key);
    m_children.remove({m_nodes[key].parent, folded(m_nodes[key].name)});
}

// Forgets a detached key and its names; its place in m_nodes is never reused.
void Tree::discard(qsizetype key)
{
    Node &node = m_nodes[key];
    // Needs the names of the sub-keys, so a key must be discarded before the keys below it.
    for (const qsizetype index : std::as_const(node.children))
        m_children.remove({key, folded(m_nodes[index].name)});
    for (const Value &value : std::as_const(node.values))
        m_values.remove({key, folded(value.name)});
    // Frees the name, lists and values. A fresh Node counts as alive, hence the next line.
    node = Node{};
    node.alive = false;
    --m_keyCount;
}

void Tree::remove(qsizetype key)
{
    // NoKey and Root both stop here, so removing the result of a find() that found nothing does no
    // harm.
    if (key <= Root || key >= m_nodes.size() || !m_nodes[key].alive)
        return;
    // Read now, as discard() resets the node's parent.
    qsizetype parent = m_nodes[key].parent;
    detach(key);
    QList<qsizetype> pending{key};
    while (!pending.isEmpty()) {
        const qsizetype next = pending.takeLast();
        // Copies the indexes before discard() empties the list they come from.
        pending += m_nodes[next].children;
        discard(next);
    }
    // A key that was only part of the removed key's path goes with it.
    while (parent != Root) {
        const Node &node = m_nodes[parent];
        // With only [a\b\c] read from a file, removing c takes b and then a along. Had a been a
        // section of its own, the climb would stop there.
        if (node.listed || !node.children.isEmpty() || !node.values.isEmpty())
            break;
        const qsizetype above = node.parent;
        detach(parent);
        discard(parent);
        parent = above;
    }
}

// Climbs from the key to the root, putting each name in front. Root and NoKey give an empty path.
QString Tree::path(qsizetype key) const
{
    QStringList names;
    for (; key > Root; key = m_nodes[key].parent)
        names.prepend(m_nodes[key].name);
    return names.join(Separator);
}

QStringList Tree::keyNames(qsizetype key) const
{
    QStringList names;
    for (const qsizetype index : m_nodes[key].children)
        names.append(m_nodes[index].name);
    return names;
}

QStringList Tree::valueNames(qsizetype key) const
{
    QStringList names;
    for (const Value &value : m_nodes[key].values)
        names.append(value.name);
    return names;
}

// The pointer leads into the tree's own list, so it must not be kept across a change to the tree.
const Value *Tree::value(qsizetype key, QStringView name) const
{
    const qsizetype index = m_values.value({key, folded(name)}, -1);
    return index < 0 ? nullptr : &m_nodes[key].values[index];
}

// The key must be a live one; it is not checked. Values are appended or replaced in place, never
// removed singly, so the positions in m_values stay right.
void Tree::setValue(qsizetype key, Value value)
{
    Node &node = m_nodes[key];
    node.listed = true;
    const Name name{key, folded(value.name)};
    const qsizetype index = m_values.value(name, -1);
    if (index < 0) {
        // The size before the append is the position the new value is about to get.
        m_values.insert(name, node.values.size());
        node.values.append(std::move(value));
        return;
    }
    // The name keeps the case it was first written with.
    value.name = node.values[index].name;
    node.values[index] = std::move(value);
}

// --- Reading --------------------------------------------------------------------

struct Parser
{
    ParseResult result;
    // NoKey until the first section, which makes a value line above it a BadLine.
    qsizetype current = Tree::NoKey;

    bool fail(Problem problem, qsizetype line)
    {
        result.problem = problem;
        result.line = line;
        return false;
    }

    bool section(QStringView line, qsizetype number)
    {
        if (!line.endsWith(u']'))
            return fail(Problem::BadLine, number);
        const QStringView full = line.mid(1, line.size() - 2);
        if (!full.startsWith(RootPrefix) || full.size() <= RootPrefix.size())
            return fail(Problem::BadLine, number);
        const QStringView path = full.mid(RootPrefix.size());
        if (!isNamedOnOneLine(path))
            return fail(Problem::BadLine, number);
        // walk() answers NoKey for depth and for the key limit alike. With depth ruled out here,
        // NoKey below can only mean too many keys.
        if (depthOf(path) > MaxDepth)
            return fail(Problem::TooDeep, number);
        // A section that appears twice leads to the same key, so its values are merged and a later
        // one replaces an earlier one of the same name.
        current = result.tree.walk(path, true, true);
        return current != Tree::NoKey || fail(Problem::TooManyKeys, number);
    }

    bool valueLine(QStringView line, qsizetype number)
    {
        auto value = parseValueLine(line);
        if (!value || current == Tree::NoKey)
            return fail(Problem::BadLine, number);
        result.tree.setValue(current, std::move(*value));
        return true;
    }

    bool line(QStringView text, qsizetype number)
    {
        // The header is accepted on the first line but not required; anywhere else it is a
        // malformed line.
        if (text.isEmpty() || (number == 1 && text == FileHeader))
            return true;
        return text.startsWith(u'[') ? section(text, number) : valueLine(text, number);
    }
};

ParseResult parse(const QByteArray &bytes)
{
    Parser parser;
    // Stateless, so a character cut off at a line's end is an error on that line and is not
    // carried into the next.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    qsizetype number = 0;
    // Runs once more at start == size, for the text after the last line feed. That is empty in a
    // file ending with one, and an empty line is skipped.
    for (qsizetype start = 0; start <= bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        ++number;
        qsizetype length = end - start;
        // Measured in bytes before decoding, with a carriage return still counted, so an overlong
        // line is never converted.
        if (length > MaxLineBytes) {
            parser.fail(Problem::LineTooLong, number);
            break;
        }
        if (length > 0 && bytes[start + length - 1] == '\r')
            --length;
        const QString text = utf8.decode(QByteArrayView(bytes).sliced(start, length));
        if (utf8.hasError()) {
            parser.fail(Problem::NotUtf8, number);
            break;
        }
        if (!parser.line(text, number))
            break;
        start = end + 1;
    }
    return std::move(parser.result);
}

// --- Writing --------------------------------------------------------------------

QByteArray format(const Tree &tree)
{
    QString out = FileHeader + QLatin1Char('\n');
    // Depth first, each key before its sub-keys, in the order they were made.
    QList<std::pair<qsizetype, QString>> pending;
    const auto pushChildren = [&](qsizetype key, const QString &path) {
        const QList<qsizetype> &children = tree.m_nodes[key].children;
        // Pushed in reverse because takeLast() takes from the end: for children a and b, a comes
        // out first, and all below it before b.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            const QString &name = tree.m_nodes[*it].name;
            pending.append({*it, key == Tree::Root ? name : path + Separator + name});
        }
    };
    pushChildren(Tree::Root, QString());
    while (!pending.isEmpty()) {
        const auto [key, path] = pending.takeLast();
        const Tree::Node &node = tree.m_nodes[key];
        // A key known only from a longer path gets no section of its own; its name still appears
        // in the sections below it.
        if (node.listed || !node.values.isEmpty()) {
            out += QLatin1Char('\n') + sectionLine(path) + QLatin1Char('\n');
            for (const Value &value : node.values)
                out += valueLine(value) + QLatin1Char('\n');
        }
        pushChildren(key, path);
    }
    return out.toUtf8();
}

// Measures the very line format() would write, escapes included, so a quote in the text counts as
// two bytes.
bool fitsOnALine(const Value &value)
{
    return fits(valueLine(value));
}

QString problemText(const ParseResult &result)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("RegistryFile", text); };
    switch (result.problem) {
    case Problem::None: break;
    case Problem::NotUtf8: return tr("rivillä %1 on tavuja, jotka eivät ole UTF-8-merkkejä").arg(result.line);
    case Problem::BadLine: return tr("rivi %1 on virheellinen").arg(result.line);
    // Each arg() fills the lowest marker left, so the line number has to come before the limit.
    case Problem::TooDeep: return tr("rivin %1 avainpolussa on yli %2 tasoa").arg(result.line).arg(MaxDepth);
    case Problem::LineTooLong: return tr("rivi %1 on yli %2 tavua pitkä").arg(result.line).arg(MaxLineBytes);
    case Problem::TooManyKeys: return tr("avaimia on yli %1").arg(MaxKeys);
    }
    return QString();
}

} // namespace RegistryFile
