#pragma once

#include <QString>
#include <QStringView>

// Builds the text of one tag as the tag dialogs write it: the opening piece,
// then each quoted attribute ( NAME="value") only when its value is not
// empty, each flag ( NAME) only when it is set, then the closing piece. Values
// go in exactly as the user typed them, never trimmed or escaped.
//
//   TagText(u"<TABLE").attribute(u"BORDER", border).flag(u"NOWRAP", noWrap).close(u"></TABLE>")
class TagText final
{
public:
    explicit TagText(QStringView opening);

    TagText &attribute(QStringView name, const QString &value);
    // Written even when the value is empty.
    TagText &alwaysAttribute(QStringView name, const QString &value);
    TagText &flag(QStringView name, bool set);
    // Any text as it stands, between the pieces.
    TagText &raw(QStringView text);

    QString close(QStringView closing) const;
    QString text() const { return m_text; }

private:
    QString m_text;
};
