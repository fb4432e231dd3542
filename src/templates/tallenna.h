#pragma once

#include <QPointer>

#include "platform/Dialogs.h"

#include "components/DialogKit.h"

class QPushButton;
class QRadioButton;

// The save-format dialog of Save As: saves the active document under a new
// name, either normally or as a template recorded under the page's title.
// The choice stays from one use to the next; the close box saves nothing.
class TdlgTallenna final : public TDialog
{
    Q_OBJECT

public:
    explicit TdlgTallenna(QWidget *parent = nullptr);

    QRadioButton *rbNormal = nullptr;
    QRadioButton *rbPohja = nullptr;
    QPushButton *OKBtn = nullptr;

    // The file dialog: no filter, no default extension, no overwrite
    // question. Its starting folder stays as the last use left it.
    Dialogs::FileDialogRequest SaveDialog1;

    // Saves; a failed write throws EFileError and nothing after it happens.
    void OKBtnClick();

private:
    void chooseStartingFolder();
    void recordTemplate(const QString &path);
};

extern QPointer<TdlgTallenna> dlgTallenna;
