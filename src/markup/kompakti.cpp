/*
 * Asks a yes-or-no question under a caption chosen by the caller, and reports the answer without
 * building markup.
 */
#include "kompakti.h"

#include "platform/Dialogs.h"

#include <QCheckBox>

QPointer<TdlgKompakti> dlgKompakti;

const Tag::Form &TdlgKompakti::Table()
{
    // The commands build the text; the caption is theirs too.
    static const Tag::Form form{
        .name = "dlgKompakti",
        .caption = "Dialog",
        .helpContext = 0,
        .controls = {Tag::check("cbKompakti", "Kompakti")},
        .titleBarHelp = false,
        .fixesFontsOnShow = false,
    };
    return form;
}

TdlgKompakti::TdlgKompakti(QWidget *parent)
    : TTagDialog(Table(), parent)
    , cbKompakti(control<QCheckBox>("cbKompakti"))
{
}

std::optional<bool> TdlgKompakti::Execute(const QString &caption)
{
    // Set on each call, because the callers share the dialog and the last caption would otherwise
    // remain.
    setWindowTitle(caption);
    if (Dialogs::ShowModal(this) != QDialog::Accepted)
        return std::nullopt;
    // An unticked box after OK gives false, not an empty optional. Testing the optional alone
    // tells only whether the user confirmed.
    return values().isChecked("cbKompakti");
}

#include "moc_kompakti.cpp"
