#pragma once

#include "markup/TagDialog.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTest>

#include <utility>

// Cases of a tag dialog's text: the controls set away from their start, and
// the text the dialog builds from them.
namespace TestSupport {

using TagSettings = QList<std::pair<QString, Tag::Value>>;

// The dialog's start values with these settings; selecting a radio button
// clears the others of its group, as the window does.
inline Tag::Values tagValues(const Tag::Form &form, const TagSettings &settings)
{
    Tag::Values values = form.startValues();
    for (const auto &[name, value] : settings) {
        if (form.control(name).kind == Tag::Kind::Radio && std::get<bool>(value)) {
            qsizetype at = 0;
            while (form.controls[at].name != name)
                ++at;
            for (qsizetype i = at; i >= 0 && form.controls[i].kind == Tag::Kind::Radio; --i)
                values.set(form.controls[i].name, false);
            for (qsizetype i = at; i < form.controls.size() && form.controls[i].kind == Tag::Kind::Radio; ++i)
                values.set(form.controls[i].name, false);
        }
        values.set(name, value);
    }
    return values;
}

inline QString tagText(const Tag::Form &form, const TagSettings &settings)
{
    return form.text(tagValues(form, settings));
}

} // namespace TestSupport

Q_DECLARE_METATYPE(const Tag::Form *)
Q_DECLARE_METATYPE(TestSupport::TagSettings)

namespace TestSupport {

// The columns of a table of text cases: form, settings, expected text.
inline void addTagTextColumns()
{
    QTest::addColumn<const Tag::Form *>("form");
    QTest::addColumn<TagSettings>("settings");
    QTest::addColumn<QString>("expected");
}

// Checks the current row of such a table.
inline void compareTagText()
{
    QFETCH(const Tag::Form *, form);
    QFETCH(TagSettings, settings);
    QFETCH(QString, expected);
    QCOMPARE(tagText(*form, settings), expected);
}

} // namespace TestSupport
