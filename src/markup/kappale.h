#pragma once

#include <QPointer>

#include "TagDialog.h"
#include "core/MenuMarkup.h"

#include <optional>

class QCheckBox;
class QComboBox;

// Asks for a paragraph's alignment, clearing and no-wrap; the paragraph
// command builds the text once the dialog is closed with OK.
class TdlgKappale final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgKappale(QWidget *parent = nullptr);
    static const Tag::Form &Table();

    QComboBox *cmbJarjestys = nullptr;
    QComboBox *cmbTyhja = nullptr;
    QCheckBox *cbEiPiilossa = nullptr;

    // What the controls show now.
    MenuMarkup::ParagraphValues paragraph() const;
    // Shows the dialog modally; its values, or nothing when the user cancelled.
    std::optional<MenuMarkup::ParagraphValues> Execute();
};

extern QPointer<TdlgKappale> dlgKappale;
