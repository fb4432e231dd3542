#pragma once

#include "TagDialog.h"

#include <QPointer>

// MARQUEE: a scrolling text, its colour and repeat count.
class TdlgMarquee final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgMarquee(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgMarquee> dlgMarquee;
