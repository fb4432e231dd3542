#pragma once

#include "TagDialog.h"

#include <QPointer>

// BGSOUND: a sound played in the background of the page.
class TdlgTaani final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgTaani(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgTaani> dlgTaani;
