/*
 * Asks for paragraph settings and returns them as values instead of markup. Execute() shows the
 * dialog and, on OK, calls paragraph(), which reads the controls through values(). The form
 * therefore sets no markup function.
 */
#include "kappale.h"

#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>

QPointer<TdlgKappale> dlgKappale;

const Tag::Form &TdlgKappale::Table()
{
    // The paragraph command builds the text once the dialog is closed with OK.
    static const Tag::Form form{
        .name = "dlgKappale",
        .caption = "Kappale",
        .helpContext = 312,
        .controls =
            {
                Tag::combo("cmbJarjestys", "Järjestys:", {"", "center", "intend", "justify", "left", "right"}),
                Tag::combo("cmbTyhja", "Tyhjä:", {"", "all", "left", "right"}),
                Tag::check("cbEiPiilossa", "Ei Piilossa"),
            },
        .fixesFontsOnShow = false,
    };
    return form;
}

// The base class is constructed first, with Table(), so the controls are looked up only after
// that. Names and types here must agree with the form.
TdlgKappale::TdlgKappale(QWidget *parent)
    : TTagDialog(Table(), parent)
    , cmbJarjestys(control<QComboBox>("cmbJarjestys"))
    , cmbTyhja(control<QComboBox>("cmbTyhja"))
    , cbEiPiilossa(control<QCheckBox>("cbEiPiilossa"))
{
}

MenuMarkup::ParagraphValues TdlgKappale::paragraph() const
{
    // One snapshot serves all three fields. The first two are both text, so swapping them below
    // would still compile.
    const Tag::Values shown = values();
    return {shown.text("cmbJarjestys"), shown.text("cmbTyhja"), shown.isChecked("cbEiPiilossa")};
}

std::optional<MenuMarkup::ParagraphValues> TdlgKappale::Execute()
{
    // Cancelling gives no value at all, which differs from OK with both lists left blank.
    if (Dialogs::ShowModal(this) != QDialog::Accepted)
        return std::nullopt;
    return paragraph();
}

#include "moc_kappale.cpp"
