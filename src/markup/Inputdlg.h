#pragma once

#include <QPointer>

#include "components/DialogKit.h"

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The one-line input dialog shared by the prompted insert commands. The edit
// is never cleared, so it offers the value typed last for any of them.
class TdlgInput final : public TDialog
{
    Q_OBJECT

public:
    explicit TdlgInput(QWidget *parent = nullptr);

    QLabel *lblInputtxt = nullptr;
    QLineEdit *txtInput = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QFrame *Bevel1 = nullptr;

    // Shows the dialog modally with this caption and prompt; the value exactly
    // as typed, or nothing when the user cancelled.
    std::optional<QString> Execute(const QString &caption, const QString &prompt);
};

extern QPointer<TdlgInput> dlgInput;
