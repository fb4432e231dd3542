/*
 * Works in two passes: it first gathers the letters that labels and buttons under the dialog
 * already carry, then marks an unclaimed letter in each listed control that has none. One set of
 * lower-case letters, local to assign(), links the passes and grows with each letter handed out,
 * so earlier controls get first choice. Other kinds of widget read as empty text and are passed
 * over.
 */
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QLabel>

namespace Mnemonics {

namespace {

QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return QString();
}

void setTextOf(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
}

// Index of the first unclaimed letter or digit, or -1. With wordStartsOnly it must open the text
// or follow something that is neither letter nor digit: with "s" used, "Save as" gives 5.
qsizetype freeLetter(const QString &text, const QSet<QChar> &used, bool wordStartsOnly)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isLetterOrNumber() || used.contains(c.toLower()))
            continue;
        if (!wordStartsOnly || i == 0 || !text[i - 1].isLetterOrNumber())
            return i;
    }
    return -1;
}

} // namespace

QChar mnemonicOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i; // "&&" is an ampersand shown as it is
    }
    return QChar();
}

QString withMnemonic(const QString &text, QSet<QChar> &used)
{
    if (!mnemonicOf(text).isNull())
        return text;
    qsizetype at = freeLetter(text, used, true);
    if (at < 0)
        at = freeLetter(text, used, false);
    if (at < 0)
        return text;
    used.insert(text[at].toLower());
    QString marked = text;
    marked.insert(at, QLatin1Char('&'));
    return marked;
}

void assign(QWidget *dialog, const QList<QWidget *> &controls)
{
    QSet<QChar> used;
    const auto taken = [&used](const QWidget *widget) {
        if (const QChar letter = mnemonicOf(textOf(widget)); !letter.isNull())
            used.insert(letter);
    };
    // Both scans must finish before a letter is handed out, or an early control could take one
    // that a later widget already shows.
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        taken(label);
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        taken(button);
    for (QWidget *control : controls) {
        const QString text = textOf(control);
        if (!text.isEmpty())
            setTextOf(control, withMnemonic(text, used));
    }
}

} // namespace Mnemonics
