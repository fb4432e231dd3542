/*
 * Asks the user for one line of text. The constructor builds the controls once; each Execute then
 * puts in its own caption and prompt, runs the dialog modally and turns the outcome into an
 * optional.
 */
#include "Inputdlg.h"

#include "platform/Dialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Becomes null by itself when the dialog is destroyed.
QPointer<TdlgInput> dlgInput;

TdlgInput::TdlgInput(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("dlgInput"));
    setWindowTitle(QStringLiteral("Kirjoita Arvo"));

    Bevel1 = DialogKit::bevel(this);
    lblInputtxt = new QLabel(QStringLiteral("Kirjoita NEXTID Arvo:"), Bevel1);
    lblInputtxt->setObjectName(QStringLiteral("lblInputtxt"));
    txtInput = new QLineEdit(Bevel1);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setMinimumWidth(240);
    // An ampersand in a prompt thus makes a shortcut that moves the focus to the edit.
    lblInputtxt->setBuddy(txtInput);
    auto *frameLayout = new QVBoxLayout(Bevel1);
    frameLayout->addWidget(lblInputtxt);
    frameLayout->addWidget(txtInput);

    OKBtn = DialogKit::button(QStringLiteral("OK"), QStringLiteral("OKBtn"), this);
    OKBtn->setDefault(true);
    CancelBtn = DialogKit::button(QStringLiteral("Peruuta"), QStringLiteral("CancelBtn"), this);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Bevel1, 1);
    layout->addLayout(buttons);
    // The dialog follows its size hint, so a longer prompt widens it and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> TdlgInput::Execute(const QString &caption, const QString &prompt)
{
    setWindowTitle(caption);
    lblInputtxt->setText(prompt);
    if (Dialogs::ShowModal(this) != QDialog::Accepted)
        return std::nullopt;
    // OK on an empty edit gives an empty string, which callers can tell from a cancel.
    return txtInput->text();
}

#include "moc_Inputdlg.cpp"
