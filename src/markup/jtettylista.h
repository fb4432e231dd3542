/*
 * Declares the OL dialog; its constructor takes only a parent, as the form comes from Table().
 */
#pragma once

#include "TagDialog.h"

#include <QPointer>

// OL: an empty ordered list.
class TdlgJarjestetty final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgJarjestetty(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgJarjestetty> dlgJarjestetty;
