#pragma once

#include "TDocumentWindow.h"

// The plain document window: an editor that fills the window, word wrap on,
// no scroll bars, no colouring and no preview.
class TfrmStdmdi final : public TDocumentWindow
{
    Q_OBJECT

public:
    explicit TfrmStdmdi(QWidget *parent = nullptr);

    bool isColouring() const override { return false; }
};
