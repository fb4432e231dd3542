#include "kappale.h"

#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QComboBox>
#include <QFormLayout>

TdlgKappale *dlgKappale = nullptr;

namespace {

// Editable: the user may pick an item or type any text, and what the box
// shows is what goes into the markup. Typed text never becomes an item.
QComboBox *editableBox(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(0);
    return box;
}

} // namespace

TdlgKappale::TdlgKappale(QWidget *parent)
    : TOKBottomDlg(parent)
{
    setObjectName(QStringLiteral("dlgKappale"));
    setWindowTitle(QStringLiteral("Kappale"));
    makeTagDialog(312);

    cmbJarjestys = editableBox(QStringLiteral("cmbJarjestys"),
                               {QString(), QStringLiteral("center"), QStringLiteral("intend"),
                                QStringLiteral("justify"), QStringLiteral("left"), QStringLiteral("right")},
                               Bevel1);
    cmbTyhja = editableBox(QStringLiteral("cmbTyhja"),
                           {QString(), QStringLiteral("all"), QStringLiteral("left"), QStringLiteral("right")}, Bevel1);
    cbEiPiilossa = new QCheckBox(QStringLiteral("Ei Piilossa"), Bevel1);
    cbEiPiilossa->setObjectName(QStringLiteral("cbEiPiilossa"));

    auto *layout = new QFormLayout(Bevel1);
    layout->addRow(QStringLiteral("Järjestys:"), cmbJarjestys);
    layout->addRow(QStringLiteral("Tyhjä:"), cmbTyhja);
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
