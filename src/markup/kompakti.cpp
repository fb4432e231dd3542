#include "kompakti.h"

#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QVBoxLayout>

QPointer<TdlgKompakti> dlgKompakti;

TdlgKompakti::TdlgKompakti(QWidget *parent)
    : TOKBottomDlg(parent)
{
    setObjectName(QStringLiteral("dlgKompakti"));
    makeTagDialog(0, false);

    cbKompakti = DialogKit::checkBox(QStringLiteral("Kompakti"), QStringLiteral("cbKompakti"), Bevel1);
    auto *layout = new QVBoxLayout(Bevel1);
    layout->addWidget(cbKompakti);
}

std::optional<bool> TdlgKompakti::Execute(const QString &caption)
{
    setWindowTitle(caption);
    if (Dialogs::ShowModal(this) != QDialog::Accepted)
        return std::nullopt;
    return cbKompakti->isChecked();
}

#include "moc_kompakti.cpp"
