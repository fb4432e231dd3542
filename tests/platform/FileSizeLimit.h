#pragma once

#include <QTest>

#include <csignal>
#include <sys/resource.h>

// A full disk without root: while this lives, no file of the process may grow
// past `bytes`, and a write past it fails with EFBIG (the signal that would
// end the process is ignored, as the program itself ignores it).
class FileSizeLimit final
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(getrlimit(RLIMIT_FSIZE, &m_old) == 0);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};
