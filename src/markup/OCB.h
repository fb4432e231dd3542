#pragma once

#include "components/DialogKit.h"

#include <QPointer>

class QFrame;
class QHBoxLayout;
class QPushButton;

// The base of every tag dialog: an OK and a cancel button below a framed
// working area. A tag dialog lays its controls out in Bevel1, calls
// makeTagDialog() for the help button and the Finnish cancel caption, and
// builds its markup in OKBtnClick(), handing it to Markup::insertText. OK
// closes the dialog with OK after OKBtnClick, also when it failed.
class TOKBottomDlg : public TDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlg(QWidget *parent = nullptr);

    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QFrame *Bevel1 = nullptr;
    QPushButton *HelpBtn = nullptr; // only tag dialogs have one

    // Runs when OK is pressed, before the dialog closes with OK.
    virtual void OKBtnClick() { }
    // Fixes the fonts for the screen.
    void FormShow() override;

protected:
    // What every tag dialog shares: "Peruuta" on the cancel button, the help
    // button "&Apua" beside it, and the title-bar help button unless asked not to.
    void makeTagDialog(int helpContext, bool titleBarHelp = true);

private:
    QHBoxLayout *m_buttonRow = nullptr;
};

// The base dialog's own instance, created at start-up like every dialog.
extern QPointer<TOKBottomDlg> OKBottomDlg;
