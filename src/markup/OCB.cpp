/*
 * Builds an OK and cancel dialog whose frame and button row derived dialogs fill. The constructor
 * makes the frame, buttons and row; makeTagDialog relies on them, since it renames the cancel
 * button and appends the help button to m_buttonRow.
 */
#include "OCB.h"

#include "components/Jresfix.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TOKBottomDlg> OKBottomDlg;

TOKBottomDlg::TOKBottomDlg(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("OKBottomDlg"));
    setWindowTitle(QStringLiteral("Dialog"));

    Bevel1 = DialogKit::bevel(this);

    OKBtn = DialogKit::button(QStringLiteral("OK"), QStringLiteral("OKBtn"), this);
    OKBtn->setDefault(true);
    CancelBtn = DialogKit::button(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"), this);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(OKBtn);
    m_buttonRow->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Bevel1, 1);
    layout->addLayout(m_buttonRow);

    // The lambda calls the virtual OKBtnClick at click time, so a derived override runs although
    // the base constructor makes the connection.
    connectOk(OKBtn, true, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOKBottomDlg::makeTagDialog(int helpContext, bool titleBarHelp)
{
    HelpContext = helpContext;
    CancelBtn->setText(QStringLiteral("Peruuta"));
    HelpBtn = DialogKit::button(QStringLiteral("&Apua"), QStringLiteral("HelpBtn"), this);
    m_buttonRow->addWidget(HelpBtn);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    // Qt hides a visible window when its flags change, so call this before the dialog is shown.
    setWindowFlag(Qt::WindowContextHelpButtonHint, titleBarHelp);
}

void TOKBottomDlg::FormShow()
{
    TJResFix::FixMainWindow();
}

#include "moc_OCB.cpp"
