#include "OCB.h"

#include "components/Jresfix.h"
#include "DialogParts.h"
#include "components/ScreenPlacement.h"
#include "platform/Dialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TOKBottomDlg *OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OKBottomDlg"));
    setWindowTitle(QStringLiteral("Dialog"));

    Bevel1 = DialogParts::bevel(this);

    OKBtn = DialogParts::button(QStringLiteral("OK"), QStringLiteral("OKBtn"), this);
    OKBtn->setDefault(true);
    CancelBtn = DialogParts::button(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"), this);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(OKBtn);
    m_buttonRow->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Bevel1, 1);
    layout->addLayout(m_buttonRow);

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOKBottomDlg::makeTagDialog(int helpContext, bool titleBarHelp)
{
    HelpContext = helpContext;
    CancelBtn->setText(QStringLiteral("Peruuta"));
    HelpBtn = DialogParts::button(QStringLiteral("&Apua"), QStringLiteral("HelpBtn"), this);
    m_buttonRow->addWidget(HelpBtn);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    setWindowFlag(Qt::WindowContextHelpButtonHint, titleBarHelp);
}

void TOKBottomDlg::HelpBtnClick()
{
    Dialogs::showHelp(Dialogs::HelpCommand::Context, HelpContext);
}

void TOKBottomDlg::FormShow()
{
    TJResFix::FixMainWindow();
}

void TOKBottomDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    FormShow();
}

#include "moc_OCB.cpp"
