#include "stdmdi.h"

#include <QVBoxLayout>

TfrmStdmdi::TfrmStdmdi(QWidget *parent)
    : TDocumentWindow(parent)
{
    setObjectName(QStringLiteral("frmStdmdi"));
    setDesign(QStringLiteral("MS Sans Serif"), 11, QSize(490, 287));

    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichEdit1);

    FormCreate();
}

#include "moc_stdmdi.cpp"
