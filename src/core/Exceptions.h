#pragma once

#include <QString>

#include <exception>

// The program's error type: a message meant for the user. Anything thrown
// out of a handler reaches the application's standard error box.
class Exception : public std::exception
{
public:
    explicit Exception(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {
    }

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Raised by the settings store for a value of the wrong type or a failed write.
class ERegistryException final : public Exception
{
public:
    using Exception::Exception;
};

// Raised when a file cannot be read or written; the message names the path.
class EFileError final : public Exception
{
public:
    using Exception::Exception;
};

// The silent abort: ends a handler without telling the user anything.
class EAbort final : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
