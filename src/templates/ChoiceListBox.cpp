#include "ChoiceListBox.h"

#include <QKeyEvent>

TChoiceListBox::TChoiceListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::clicked, this, &TChoiceListBox::Click);
}

int TChoiceListBox::ItemIndex() const
{
    const QListWidgetItem *item = currentItem();
    return item && item->isSelected() ? currentRow() : -1;
}

void TChoiceListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    if (ItemIndex() != before)
        emit Click();
}

#include "moc_ChoiceListBox.cpp"
