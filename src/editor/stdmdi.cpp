/*
 * Builds a document window that its plain editor fills edge to edge.
 */
#include "stdmdi.h"

#include <QVBoxLayout>

TfrmStdmdi::TfrmStdmdi(QWidget *parent)
    : TDocumentWindow(TRichEdit::Kind::Plain, parent)
{
    setObjectName(QStringLiteral("frmStdmdi"));
    setDesign(QStringLiteral("MS Sans Serif"), 11, QSize(490, 287));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The base constructor has already made the editor.
    layout->addWidget(RichEdit1);

    FormCreate();
}

#include "moc_stdmdi.cpp"
