#pragma once

#include <QPointer>

#include "components/DialogKit.h"

class QPushButton;
class TDirectoryList;

// The folder chooser shared by the settings dialog, the new-project dialog and
// the open-sub-folder command. Its only outputs are its modal result and the
// folder of lbKansio; users take the folder only after OK. There is no Cancel
// button: the close box (or Esc) cancels. The folder stays where the user left
// it from one use to the next.
class TdlgKansio final : public TDialog
{
    Q_OBJECT

public:
    explicit TdlgKansio(QWidget *parent = nullptr);

    TDirectoryList *lbKansio = nullptr;
    QPushButton *OKBtn = nullptr;
};

// Created once at start-up.
extern QPointer<TdlgKansio> dlgKansio;
