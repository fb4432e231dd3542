#pragma once

#include "TagDialog.h"

#include <QPointer>

// IMG: a picture, wrapped in a link when a link address is given.
class TdlgKuva final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgKuva(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgKuva> dlgKuva;
