#pragma once

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

class QWidget;

// Accelerator letters for a dialog's labels and buttons, so that Alt and a
// letter moves to each control. Letters compare without regard to case.
namespace Mnemonics {

// `text` with "&" before a letter that is not in `used`, the first letter of
// a word if one is free, else any letter; the letter joins `used`. A text
// that already has a mnemonic, or has no free letter, comes back unchanged.
QString withMnemonic(const QString &text, QSet<QChar> &used);

// The letter of a text's mnemonic, or a null character.
QChar mnemonicOf(const QString &text);

// Gives each label and button of `controls`, in order, a mnemonic that no
// other label or button of `dialog` has.
void assign(QWidget *dialog, const QList<QWidget *> &controls);

} // namespace Mnemonics
