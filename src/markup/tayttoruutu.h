#pragma once

#include "TagDialog.h"

#include <QPointer>

// INPUT: one input field of a form.
class TdlgTayttoruutu final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgTayttoruutu(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgTayttoruutu> dlgTayttoruutu;
