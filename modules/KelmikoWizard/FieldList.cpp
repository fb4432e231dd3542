/*
 * Lets the user build an ordered list of form fields, each with a label, a NAME and a kind. The
 * list widget is the sole store: adding, removing and moving change its rows directly, and
 * fields() reads the result back from them on demand. A row keeps its kind as an index into
 * kKinds, the number the drop-down uses too. A change of the current row leads to updateButtons(),
 * so the buttons follow the selection.
 */
#include "FieldList.h"

#include "PageWizard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using PageMarkup::FieldKind;

namespace {

struct KindItem
{
    FieldKind kind;
    const char *text; // shown in the drop-down and the list
};

// In the drop-down's order.
constexpr KindItem kKinds[] = {
    {FieldKind::Text, "tekstikenttä (text)"},         {FieldKind::Password, "salasana (password)"},
    {FieldKind::Checkbox, "valintaruutu (checkbox)"}, {FieldKind::Radio, "valintanappi (radio)"},
    {FieldKind::Select, "valintalista (select)"},     {FieldKind::Textarea, "tekstialue (textarea)"},
    {FieldKind::Submit, "lähetyspainike (submit)"},   {FieldKind::Reset, "tyhjennyspainike (reset)"},
};

// The order matches both the header labels and the texts that add() puts in a row.
enum Column { LabelColumn, NameColumn, KindColumn };

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *control = new QPushButton(caption, parent);
    control->setObjectName(name);
    // Push buttons in a dialog are auto-default, so Enter could otherwise press one of these.
    control->setAutoDefault(false);
    return control;
}

} // namespace

FieldList::FieldList(QWidget *parent)
    : QWidget(parent)
{
    using namespace WizardControls;
    txtNimike = edit(QStringLiteral("txtNimike"), QString(), this);
    txtKentanNimi = edit(QStringLiteral("txtKentanNimi"), QString(), this);
    QStringList kinds;
    for (const KindItem &item : kKinds)
        kinds << QString::fromUtf8(item.text);
    cmbLaji = choice(QStringLiteral("cmbLaji"), kinds, false, this);
    btnLisaa = button(QStringLiteral("&Lisää"), QStringLiteral("btnLisaa"), this);
    btnPoista = button(QStringLiteral("&Poista"), QStringLiteral("btnPoista"), this);
    btnYlos = button(QStringLiteral("&Ylös"), QStringLiteral("btnYlos"), this);
    btnAlas = button(QStringLiteral("Al&as"), QStringLiteral("btnAlas"), this);
    lbKentat = new QTreeWidget(this);
    lbKentat->setObjectName(QStringLiteral("lbKentat"));
    lbKentat->setHeaderLabels({QStringLiteral("Nimike"), QStringLiteral("Nimi"), QStringLiteral("Laji")});
    lbKentat->setRootIsDecorated(false);
    lbKentat->header()->setSectionResizeMode(QHeaderView::Stretch);

    auto *edits = new QFormLayout;
    addLabelled(edits, QStringLiteral("&Nimike:"), txtNimike);
    addLabelled(edits, QStringLiteral("Kentän n&imi (NAME):"), txtKentanNimi);
    addLabelled(edits, QStringLiteral("La&ji:"), cmbLaji);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(edits, 0, 0);
    layout->addWidget(btnLisaa, 0, 1, Qt::AlignBottom);
    // The list spans rows 1 to 4 while the buttons take 1 to 3; the stretch on row 4 keeps the
    // buttons together at the top.
    layout->addWidget(lbKentat, 1, 0, 4, 1);
    layout->addWidget(btnPoista, 1, 1);
    layout->addWidget(btnYlos, 2, 1);
    layout->addWidget(btnAlas, 3, 1);
    layout->setRowStretch(4, 1);

    // Enter in the edits adds the field rather than finishing the wizard.
    txtNimike->installEventFilter(this);
    txtKentanNimi->installEventFilter(this);
    connect(btnLisaa, &QPushButton::clicked, this, [this] { add(); });
    connect(btnPoista, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(btnYlos, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(btnAlas, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(lbKentat, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    // No signal has come yet; with the list still empty this disables remove, up and down.
    updateButtons();
}

QList<PageMarkup::FormField> FieldList::fields() const
{
    QList<PageMarkup::FormField> result;
    for (int row = 0; row < lbKentat->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = lbKentat->topLevelItem(row);
        result.append({item->text(LabelColumn), item->text(NameColumn),
                       kKinds[item->data(KindColumn, Qt::UserRole).toInt()].kind});
    }
    return result;
}

// Returning true swallows the key, so neither the edit nor the dialog's default button gets it.
// Return and the keypad's Enter both count.
bool FieldList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtNimike || watched == txtKentanNimi)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            add();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Texts go in as typed, so an empty or repeated name makes a row too. The chosen kind stays for
// the next field.
void FieldList::add()
{
    const int kind = cmbLaji->currentIndex();
    auto *item = new QTreeWidgetItem({txtNimike->text(), txtKentanNimi->text(), cmbLaji->currentText()});
    // fields() reads this index, not the shown text: the checkbox kind stores 2, and kKinds[2]
    // gives FieldKind::Checkbox.
    item->setData(KindColumn, Qt::UserRole, kind);
    lbKentat->addTopLevelItem(item);
    lbKentat->setCurrentItem(item);
    txtNimike->clear();
    txtKentanNimi->clear();
    txtNimike->setFocus();
}

void FieldList::removeSelected()
{
    // The item's destructor takes it out of the tree; with nothing selected this deletes null,
    // which does nothing.
    delete lbKentat->currentItem();
    updateButtons();
}

void FieldList::moveSelected(int step)
{
    const int row = lbKentat->indexOfTopLevelItem(lbKentat->currentItem());
    const int target = row + step;
    // Without a selection row is -1, and a step of 1 would give the valid-looking target 0, so row
    // needs its own test.
    if (row < 0 || target < 0 || target >= lbKentat->topLevelItemCount())
        return;
    QTreeWidgetItem *item = lbKentat->takeTopLevelItem(row);
    // The target counts rows after the removal: moving row 1 of three down leaves two rows and
    // inserts at 2, the end.
    lbKentat->insertTopLevelItem(target, item);
    // Taking the item out moved the selection elsewhere. Selecting it again lets repeated clicks
    // carry the same field on, and its signal refreshes the buttons.
    lbKentat->setCurrentItem(item);
}

void FieldList::updateButtons()
{
    // The index is -1 when nothing is selected. In a list of three, row 0 can only go down and row
    // 2 only up.
    const int row = lbKentat->indexOfTopLevelItem(lbKentat->currentItem());
    btnPoista->setEnabled(row >= 0);
    btnYlos->setEnabled(row > 0);
    btnAlas->setEnabled(row >= 0 && row + 1 < lbKentat->topLevelItemCount());
}
