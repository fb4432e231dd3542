/*
 * Declares the TAB dialog and the global pointer by which it is reached.
 */
#pragma once

#include "TagDialog.h"

#include <QPointer>

// TAB: a tab stop.
class TdlgTab final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgTab(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgTab> dlgTab;
