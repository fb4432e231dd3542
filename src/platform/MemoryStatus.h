#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The system's memory figures, read from /proc/meminfo.
struct TMemoryStatus
{
    int dwMemoryLoad = 0;    // per cent of physical memory in use, 0 to 100
    quint64 dwTotalPhys = 0; // bytes of physical memory
    quint64 dwAvailPhys = 0; // bytes available to programs without swapping
};

namespace MemoryStatus {

// The figures now; empty when the file cannot be read or holds no total.
std::optional<TMemoryStatus> GlobalMemoryStatus();

// The figures in the text of a meminfo file ("MemTotal:  65536 kB" lines).
// Without MemAvailable (kernels before 3.14) free, buffers and page cache
// count as available.
std::optional<TMemoryStatus> fromMeminfo(QByteArrayView text);

// Where GlobalMemoryStatus reads; tests give a file of their own. An empty
// path is /proc/meminfo.
void setMeminfoPath(const QString &path);

} // namespace MemoryStatus
