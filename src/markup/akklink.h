#pragma once

#include "TagDialog.h"

#include <QPointer>

// A or LINK: a hyperlink or anchor, or a relationship to another document.
class TdlgAnkklink final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgAnkklink(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgAnkklink> dlgAnkklink;
