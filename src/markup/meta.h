#pragma once

#include "TagDialog.h"

#include <QPointer>

// META: a name or HTTP header and its content.
class TdlgMeta final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgMeta(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgMeta> dlgMeta;
