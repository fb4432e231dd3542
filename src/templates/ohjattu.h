#pragma once

#include <QPointer>

#include "markup/OCB.h"

class QLabel;
class TChoiceListBox;

// The new-page chooser of the New command: eight ways to start a page. The
// first two open an empty document window, plain or with the page skeleton;
// the third goes on to the template chooser; the last five hand over to the
// page wizard module. The list keeps its selection from one use to the next.
class TdlgUusidok : public TOKBottomDlg
{
    Q_OBJECT

public:
    explicit TdlgUusidok(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    TChoiceListBox *lbDokumentit = nullptr;
    QLabel *stxSelitys = nullptr;

    // Clears the description; the selection stays.
    void FormShow() override;
    // Describes the selected item.
    virtual void lbDokumentitClick();
    // Starts a page of the selected kind; nothing when none is selected.
    void OKBtnClick() override;
};

extern QPointer<TdlgUusidok> dlgUusidok;
