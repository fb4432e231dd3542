#pragma once

#include <QPointer>

#include "ohjattu.h"

// The template chooser: lists the recorded templates by title and opens the
// chosen template file itself (not a copy). It shows the chosen file's path
// as its description, and OK opens whatever path the description holds.
class TdlgUusidok1 final : public TdlgUusidok
{
    Q_OBJECT

public:
    explicit TdlgUusidok1(QWidget *parent = nullptr);

    // Lists the titles of the template key; without the key, says there are
    // no templates and keeps the list as it was.
    void FormShow() override;
    // Shows the selected template's path.
    void lbDokumentitClick() override;
    void OKBtnClick() override;
};

extern QPointer<TdlgUusidok1> dlgUusidok1;
