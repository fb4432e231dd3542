/*
 * Declares the UL dialog, described by its static Table(), and the global pointer to it.
 */
#pragma once

#include "TagDialog.h"

#include <QPointer>

// UL: an empty unordered list.
class TdlgJarjestamaton final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgJarjestamaton(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgJarjestamaton> dlgJarjestamaton;
