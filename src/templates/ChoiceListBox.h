#pragma once

#include <QListWidget>

// A list box that reports a choice the way its users expect of a list: a
// click on an item, or a move of the selection with the keyboard. Changes
// made by the program itself do not count.
class TChoiceListBox final : public QListWidget
{
    Q_OBJECT

public:
    explicit TChoiceListBox(QWidget *parent = nullptr);

    // The row of the selected item, or -1 when nothing is selected.
    int ItemIndex() const;

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
