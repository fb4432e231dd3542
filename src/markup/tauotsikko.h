/*
 * Declares the TH dialog and the global pointer to it, which is defined beside the form.
 */
#pragma once

#include "TagDialog.h"

#include <QPointer>

// TH: a header cell.
class TdlgTauotsi final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgTauotsi(QWidget *parent = nullptr);
    static const Tag::Form &Table();
};

extern QPointer<TdlgTauotsi> dlgTauotsi;
