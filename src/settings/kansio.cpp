/*
 * Builds the folder chooser's controls once in the constructor; after that the chosen folder lives
 * in lbKansio, and OK merely ends the modal run as accepted.
 */
#include "kansio.h"

#include "components/DirectoryList.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TdlgKansio> dlgKansio;

TdlgKansio::TdlgKansio(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("dlgKansio"));
    setWindowTitle(QStringLiteral("Kansion Valinta"));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    auto *label = new QLabel(QStringLiteral("Valitse Kansio"), frame);
    lbKansio = new TDirectoryList(frame);
    lbKansio->setObjectName(QStringLiteral("lbKansio"));
    // The layout below fixes the dialog at its preferred size, so this minimum helps decide how
    // large the list and the window come out.
    lbKansio->setMinimumSize(280, 300);
    label->setBuddy(lbKansio);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addWidget(lbKansio);

    OKBtn = DialogKit::button(QStringLiteral("OK"), QStringLiteral("OKBtn"), this);
    // Lets Enter confirm the choice.
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

#include "moc_kansio.cpp"
