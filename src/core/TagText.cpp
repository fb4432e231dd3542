/*
 * Pieces are appended to one string in call order, and each adder returns the object itself so
 * that calls chain up to close.
 */
#include "TagText.h"

TagText::TagText(QStringView opening)
    : m_text(opening.toString())
{
}

TagText &TagText::attribute(QStringView name, const QString &value)
{
    // A value of only spaces is not empty and is written.
    if (!value.isEmpty())
        alwaysAttribute(name, value);
    return *this;
}

TagText &TagText::alwaysAttribute(QStringView name, const QString &value)
{
    m_text += QLatin1Char(' ');
    m_text += name;
    m_text += QLatin1String("=\"");
    m_text += value;
    m_text += QLatin1Char('"');
    return *this;
}

TagText &TagText::flag(QStringView name, bool set)
{
    if (set) {
        m_text += QLatin1Char(' ');
        m_text += name;
    }
    return *this;
}

TagText &TagText::raw(QStringView text)
{
    m_text += text;
    return *this;
}

QString TagText::close(QStringView closing) const
{
    // Closing works on a copy, leaving m_text unchanged.
    QString text = m_text;
    text += closing;
    return text;
}
