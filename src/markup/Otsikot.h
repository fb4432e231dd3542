#pragma once

#include "TagDialog.h"

#include <QPointer>

// A heading H1 to H6 with its text.
class TdlgOtsikot final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgOtsikot(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgOtsikot> dlgOtsikot;
