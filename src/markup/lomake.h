#pragma once

#include "TagDialog.h"

#include <QPointer>

// FORM: a fill-in form and where it is sent.
class TdlgLomake final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgLomake(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgLomake> dlgLomake;
