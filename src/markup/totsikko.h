#pragma once

#include "TagDialog.h"

#include <QPointer>

// CAPTION: a table's caption, its text between the tags.
class TdlgOtsikko final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgOtsikko(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgOtsikko> dlgOtsikko;
