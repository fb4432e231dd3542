#pragma once

#include "PageMarkup.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The fields of a form, in order: the user adds one from the edits above
// the list, and removes or moves the selected one.
class FieldList final : public QWidget
{
public:
    explicit FieldList(QWidget *parent);

    QList<PageMarkup::FormField> fields() const;

    QLineEdit *txtNimike;
    QLineEdit *txtKentanNimi;
    QComboBox *cmbLaji;
    QTreeWidget *lbKentat;
    QPushButton *btnLisaa;
    QPushButton *btnPoista;
    QPushButton *btnYlos;
    QPushButton *btnAlas;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void add();
    void removeSelected();
    void moveSelected(int step);
    void updateButtons();
};
