#include "kappale.h"

#include "platform/Dialogs.h"
#include "components/DialogKit.h"

#include <QCheckBox>
#include <QFrame>
#include <QComboBox>
#include <QFormLayout>

QPointer<TdlgKappale> dlgKappale;

TdlgKappale::TdlgKappale(QWidget *parent)
    : TOKBottomDlg(parent)
{
    setObjectName(QStringLiteral("dlgKappale"));
    setWindowTitle(QStringLiteral("Kappale"));
    makeTagDialog(312);

    cmbJarjestys = DialogKit::editableBox(QStringLiteral("cmbJarjestys"),
                               {QString(), QStringLiteral("center"), QStringLiteral("intend"),
                                QStringLiteral("justify"), QStringLiteral("left"), QStringLiteral("right")},
                               Bevel1);
    cmbTyhja = DialogKit::editableBox(QStringLiteral("cmbTyhja"),
                           {QString(), QStringLiteral("all"), QStringLiteral("left"), QStringLiteral("right")}, Bevel1);
    cbEiPiilossa = DialogKit::checkBox(QStringLiteral("Ei Piilossa"), QStringLiteral("cbEiPiilossa"), Bevel1);

    auto *layout = new QFormLayout(Bevel1);
    DialogKit::addLabelled(layout, QStringLiteral("Järjestys:"), cmbJarjestys);
    DialogKit::addLabelled(layout, QStringLiteral("Tyhjä:"), cmbTyhja);
    layout->addRow(cbEiPiilossa);
}

MenuMarkup::ParagraphValues TdlgKappale::values() const
{
    return {cmbJarjestys->currentText(), cmbTyhja->currentText(), cbEiPiilossa->isChecked()};
}

std::optional<MenuMarkup::ParagraphValues> TdlgKappale::Execute()
{
    if (Dialogs::ShowModal(this) != QDialog::Accepted)
        return std::nullopt;
    return values();
}

#include "moc_kappale.cpp"
