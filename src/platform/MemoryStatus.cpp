/*
 * Turns the text of a meminfo file into total, available and percentage figures.
 * GlobalMemoryStatus reads the file whole and hands it to fromMeminfo, which has field scan the
 * text from the start for each name it needs.
 */
#include "MemoryStatus.h"

#include <QFile>

#include <algorithm>

namespace MemoryStatus {

namespace {

QString g_meminfoPath;

// The value of one "Name:  123 kB" line in bytes, if the line is there.
std::optional<quint64> field(QByteArrayView text, QByteArrayView name)
{
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        // The colon must follow at once, so a longer name that merely begins the same is passed
        // over; the size test keeps the index inside the line.
        if (!line.startsWith(name) || line.size() <= name.size() || line[name.size()] != ':')
            continue;
        const QByteArray value = line.sliced(name.size() + 1).trimmed().toByteArray();
        const QList<QByteArray> words = value.split(' ');
        bool ok = false;
        const quint64 number = words.value(0).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        const bool kilobytes = words.size() > 1 && words.at(1).compare("kB", Qt::CaseInsensitive) == 0;
        return kilobytes ? number * 1024 : number;
    }
    return std::nullopt;
}

} // namespace

std::optional<TMemoryStatus> fromMeminfo(QByteArrayView text)
{
    const std::optional<quint64> total = field(text, "MemTotal");
    if (!total || *total == 0)
        return std::nullopt;
    std::optional<quint64> available = field(text, "MemAvailable");
    if (!available) {
        available = field(text, "MemFree").value_or(0) + field(text, "Buffers").value_or(0)
            + field(text, "Cached").value_or(0);
    }
    TMemoryStatus status;
    status.dwTotalPhys = *total;
    // Capped at the total, so the unsigned subtraction below cannot wrap.
    status.dwAvailPhys = std::min(*available, *total);
    const quint64 used = status.dwTotalPhys - status.dwAvailPhys;
    // Half the total is added to round to the nearest per cent: 335 used of 1000 gives (33500 +
    // 500) / 1000 = 34.
    status.dwMemoryLoad = int((used * 100 + status.dwTotalPhys / 2) / status.dwTotalPhys);
    return status;
}

std::optional<TMemoryStatus> GlobalMemoryStatus()
{
    QFile file(g_meminfoPath.isEmpty() ? QStringLiteral("/proc/meminfo") : g_meminfoPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromMeminfo(file.readAll());
}

void setMeminfoPath(const QString &path)
{
    g_meminfoPath = path;
}

} // namespace MemoryStatus
