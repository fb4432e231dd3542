#pragma once

#include "TagDialog.h"

#include <QPointer>

// SELECT: a selection list, without its options.
class TdlgValinta final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgValinta(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgValinta> dlgValinta;
