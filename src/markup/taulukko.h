#pragma once

#include "TagDialog.h"

#include <QPointer>

// TABLE: the table element with its border, alignment, spacing and size.
class TdlgTaulukko final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgTaulukko(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgTaulukko> dlgTaulukko;
