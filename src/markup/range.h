#pragma once

#include "TagDialog.h"

#include <QPointer>

// RANGE: a marked range of the document.
class TdlgRange final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgRange(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgRange> dlgRange;
