/*
 * Declares the TR dialog, which adds only a form to its base class.
 */
#pragma once

#include "TagDialog.h"

#include <QPointer>

// TR: a table row.
class TdlgTausol final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgTausol(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgTausol> dlgTausol;
