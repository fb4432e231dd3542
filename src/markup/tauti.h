#pragma once

#include "TagDialog.h"

#include <QPointer>

// TD: a data cell, its background colour always written.
class TdlgTauti final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgTauti(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgTauti> dlgTauti;
