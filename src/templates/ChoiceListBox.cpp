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

namespace {

bool movesInTheList(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

} // namespace

void TChoiceListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    // Taking the focus makes the first row current without selecting it, and
    // a move onto the current row changes nothing; the user still means it.
    if (ItemIndex() < 0 && currentItem() && movesInTheList(event->key()))
        currentItem()->setSelected(true);
    if (ItemIndex() != before)
        emit Click();
}

#include "moc_ChoiceListBox.cpp"
