/*
 * Declares a tag dialog built from one static form, and the pointer sharing it.
 */
#pragma once

#include "TagDialog.h"

#include <QPointer>

// TEXTAREA: a multi-line text field.
class TdlgTekstialue final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgTekstialue(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgTekstialue> dlgTekstialue;
