#pragma once

#include "TagDialog.h"

#include <QPointer>

// FRAME: one frame of a frame set.
class TdlgKehykset final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgKehykset(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgKehykset> dlgKehykset;
