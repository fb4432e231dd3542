#pragma once

#include "TagDialog.h"

#include <QPointer>

// BASE: the address the page's relative links start from, and their default target.
class TdlgBase final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgBase(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgBase> dlgBase;
