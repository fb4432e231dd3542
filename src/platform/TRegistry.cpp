#include "TRegistry.h"

#include "AtomicFile.h"
#include "Dialogs.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QFileInfo>

namespace {

const QString RootName = QStringLiteral("HKEY_CURRENT_USER");
const QString FileHeader = QStringLiteral("Windows Registry Editor Version 5.00");

QString tr(const char *text)
{
    return QCoreApplication::translate("TRegistry", text);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype indexOfKey(const QList<TRegistry::Key> &keys, const QString &path)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (sameName(keys[i].path, path))
            return i;
    }
    return -1;
}

bool isBelow(const QString &path, const QString &ancestor)
{
    if (ancestor.isEmpty())
        return !path.isEmpty();
    return path.size() > ancestor.size() && path.at(ancestor.size()) == QLatin1Char('\\')
        && sameName(path.left(ancestor.size()), ancestor);
}

// Adds the key and every key above it that is missing.
void ensureKey(QList<TRegistry::Key> &keys, const QString &path)
{
    if (path.isEmpty())
        return;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    if (slash > 0)
        ensureKey(keys, path.left(slash));
    if (indexOfKey(keys, path) < 0)
        keys.append({path, {}});
}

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
// leaves pos after the closing quote. Returns nothing on a malformed string.
std::optional<QString> readQuoted(const QString &line, qsizetype &pos)
{
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar ch = line.at(pos);
        if (ch == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        if (ch != QLatin1Char('\\')) {
            out += ch;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        switch (line.at(pos).unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case '"': out += QLatin1Char('"'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<TRegistry::Value> parseValueLine(const QString &line)
{
    qsizetype pos = 0;
    const auto name = readQuoted(line, pos);
    if (!name || pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return std::nullopt;
    ++pos;
    TRegistry::Value value;
    value.name = *name;
    if (line.mid(pos).startsWith(QLatin1String("dword:"))) {
        const QString digits = line.mid(pos + 6);
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        if (!ok || digits.size() != 8)
            return std::nullopt;
        value.type = TRegistry::Value::Integer;
        value.number = qint32(number);
        return value;
    }
    const auto text = readQuoted(line, pos);
    if (!text || pos != line.size())
        return std::nullopt;
    value.text = *text;
    return value;
}

bool g_toldAboutBrokenStore = false;

// A broken store is kept aside under another name and the user is told once.
QList<TRegistry::Key> setAsideBrokenStore(const QString &path)
{
    const QString aside = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    const bool kept = QFile::rename(path, aside);
    if (!g_toldAboutBrokenStore) {
        g_toldAboutBrokenStore = true;
        const QString text = kept
            ? tr("Asetustiedostoa %1 ei voitu lukea. Se on tallessa nimellä %2, ja ohjelma jatkaa tyhjin asetuksin.")
                  .arg(path, aside)
            : tr("Asetustiedostoa %1 ei voitu lukea, eikä sitä voitu siirtää sivuun. Ohjelma jatkaa tyhjin asetuksin.")
                  .arg(path);
        Dialogs::messageBox(text, QStringLiteral("Huom!"), QMessageBox::Warning, QMessageBox::Ok);
    }
    return {};
}

QList<TRegistry::Key> loadStore()
{
    const QString path = TRegistry::storePath();
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw ERegistryException(tr("Asetustiedostoa %1 ei voi lukea: %2").arg(path, file.errorString()));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(file.readAll());
    file.close();
    // Bytes that are not UTF-8 are damage too: parsing them would replace
    // them for good at the next write.
    const auto keys = utf8.hasError() ? std::nullopt : RegistryFile::parse(text);
    if (!keys)
        return setAsideBrokenStore(path);
    return *keys;
}

void saveStore(const QList<TRegistry::Key> &keys)
{
    const QString path = TRegistry::storePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        writeFileAtomically(path, RegistryFile::format(keys).toUtf8());
    } catch (const EFileError &error) {
        throw ERegistryException(error.message());
    }
}

} // namespace

namespace RegistryFile {

std::optional<QList<TRegistry::Key>> parse(const QString &text)
{
    QList<TRegistry::Key> keys;
    qsizetype current = -1;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || (i == 0 && line == FileHeader))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return std::nullopt;
            const QString full = line.mid(1, line.size() - 2);
            if (!full.startsWith(RootName + QLatin1Char('\\')) || full.size() <= RootName.size() + 1)
                return std::nullopt;
            const QString path = full.mid(RootName.size() + 1);
            ensureKey(keys, path);
            current = indexOfKey(keys, path);
            continue;
        }
        const auto value = parseValueLine(line);
        if (!value || current < 0)
            return std::nullopt;
        keys[current].values.append(*value);
    }
    return keys;
}

QString format(const QList<TRegistry::Key> &keys)
{
    QString out = FileHeader + QLatin1String("\n");
    for (const TRegistry::Key &key : keys) {
        out += QLatin1String("\n[") + RootName + QLatin1Char('\\') + key.path + QLatin1String("]\n");
        for (const TRegistry::Value &value : key.values) {
            out += QLatin1Char('"') + escaped(value.name) + QLatin1String("\"=");
            if (value.type == TRegistry::Value::Integer)
                out += QStringLiteral("dword:%1").arg(quint32(value.number), 8, 16, QLatin1Char('0'));
            else
                out += QLatin1Char('"') + escaped(value.text) + QLatin1Char('"');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace RegistryFile

TRegistry::TRegistry() = default;

QString TRegistry::storePath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/halmetu/Kelmiko.reg");
}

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

bool TRegistry::KeyExists(const QString &key)
{
    const QString path = absolutePath(key);
    m_keys = loadStore();
    return path.isEmpty() || indexOfKey(m_keys, path) >= 0;
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString path = absolutePath(key);
    m_keys = loadStore();
    if (!path.isEmpty() && indexOfKey(m_keys, path) < 0) {
        if (!canCreate)
            return false;
        ensureKey(m_keys, path);
        saveStore(m_keys);
    }
    const qsizetype index = indexOfKey(m_keys, path);
    m_currentPath = index >= 0 ? m_keys[index].path : path;
    m_open = true;
    return true;
}

bool TRegistry::CreateKey(const QString &key)
{
    const QString path = absolutePath(key);
    m_keys = loadStore();
    ensureKey(m_keys, path);
    saveStore(m_keys);
    return true;
}

bool TRegistry::DeleteKey(const QString &key)
{
    const QString path = absolutePath(key);
    if (path.isEmpty())
        return false;
    m_keys = loadStore();
    if (indexOfKey(m_keys, path) < 0)
        return false;
    m_keys.removeIf([&path](const Key &k) { return sameName(k.path, path) || isBelow(k.path, path); });
    saveStore(m_keys);
    return true;
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_currentPath.clear();
}

const TRegistry::Key *TRegistry::currentKey() const
{
    if (!m_open)
        return nullptr;
    const qsizetype index = indexOfKey(m_keys, m_currentPath);
    return index >= 0 ? &m_keys[index] : nullptr;
}

const TRegistry::Value *TRegistry::findValue(const QString &name) const
{
    const Key *key = currentKey();
    if (!key)
        return nullptr;
    for (const Value &value : key->values) {
        if (sameName(value.name, name))
            return &value;
    }
    return nullptr;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return findValue(name) != nullptr;
}

QStringList TRegistry::GetKeyNames() const
{
    QStringList names;
    if (!m_open)
        return names;
    for (const Key &key : m_keys) {
        if (!isBelow(key.path, m_currentPath))
            continue;
        const QString rest = m_currentPath.isEmpty() ? key.path : key.path.mid(m_currentPath.size() + 1);
        if (!rest.contains(QLatin1Char('\\')))
            names.append(rest);
    }
    return names;
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names;
    if (const Key *key = currentKey()) {
        for (const Value &value : key->values)
            names.append(value.name);
    }
    return names;
}

QString TRegistry::ReadString(const QString &name) const
{
    const Value *value = findValue(name);
    if (!value)
        return QString();
    if (value->type != Value::String)
        throw ERegistryException(tr("Asetuksen \"%1\" tietotyyppi on väärä").arg(name));
    return value->text;
}

int TRegistry::ReadInteger(const QString &name) const
{
    const Value *value = findValue(name);
    if (!value)
        return 0;
    if (value->type != Value::Integer)
        throw ERegistryException(tr("Asetuksen \"%1\" tietotyyppi on väärä").arg(name));
    return value->number;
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

// Writes against a fresh read of the file, so that what another running copy
// wrote meanwhile is kept.
void TRegistry::writeValue(Value value)
{
    if (!m_open || m_currentPath.isEmpty())
        throw ERegistryException(tr("Asetusta \"%1\" ei voi kirjoittaa: avainta ei ole avattu").arg(value.name));
    m_keys = loadStore();
    ensureKey(m_keys, m_currentPath);
    Key &key = m_keys[indexOfKey(m_keys, m_currentPath)];
    auto existing = std::find_if(key.values.begin(), key.values.end(),
                                 [&value](const Value &v) { return sameName(v.name, value.name); });
    if (existing != key.values.end()) {
        value.name = existing->name;
        *existing = value;
    } else {
        key.values.append(value);
    }
    saveStore(m_keys);
}
