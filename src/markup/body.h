#pragma once

#include "TagDialog.h"

#include <QPointer>

// BODY: the background picture and the page's five colours.
class TdlgBody final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgBody(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgBody> dlgBody;
