#pragma once

#include "TagDialog.h"

#include <QPointer>

// HR: a horizontal rule, plain or with its attributes.
class TdlgValiviiva final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgValiviiva(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgValiviiva> dlgValiviiva;
