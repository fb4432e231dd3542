/*
 * Shows stored project records through one table, kValueRows, which ties a caption and a label to
 * a field of the record. The constructor walks the table to build the labels, FormShow to empty
 * them, and ListBox1Enter to fill them from the selected project. The labels are null until
 * createValuePanel has run, so it must come before the first show.
 */
#include "ptiedot.h"

#include "ProjectList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

QPointer<TfrmPtiedot> frmPtiedot;

namespace {

// The five rows below the list: caption, value label, and the stored value shown.
struct ValueRow
{
    // Captions may hold letters outside ASCII and are decoded as UTF-8; object names are plain
    // ASCII.
    const char *caption;
    const char *name;
    // Pointers to members, because the table is one constant that exists before any window or
    // record does. They are applied to a given window and record with ->* and .*.
    QLabel *TfrmPtiedot::*label;
    QString ProjectStore::ProjectRecord::*value;
};

// The order here is the order on screen: index 0, "Kansio:", becomes grid row 0 and shows
// hakemisto. A new entry needs a QLabel member in the class but no change to the loops.
const std::array<ValueRow, 5> kValueRows{{
    {"Kansio:", "lblKansio", &TfrmPtiedot::lblKansio, &ProjectStore::ProjectRecord::hakemisto},
    {"Kuva Kansio:", "lblKKansio", &TfrmPtiedot::lblKKansio, &ProjectStore::ProjectRecord::images},
    {"Ohjelma Kansio:", "lblOkansio", &TfrmPtiedot::lblOkansio, &ProjectStore::ProjectRecord::cgiBin},
    {"Oletustiedosto:", "lblDefault", &TfrmPtiedot::lblDefault, &ProjectStore::ProjectRecord::oletus},
    {"Luontipäivämäärä:", "lblDate", &TfrmPtiedot::lblDate, &ProjectStore::ProjectRecord::luotu},
}};

} // namespace

TfrmPtiedot::TfrmPtiedot(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("frmPtiedot"));
    setWindowTitle(QStringLiteral("Projektien Tiedot"));
    // The close box is the only button of the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *prompt = new QLabel(QStringLiteral("Valitse projekti listasta:"), group);
    ListBox1 = new QListWidget(group);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(280, 140);
    prompt->setBuddy(ListBox1);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(prompt);
    groupLayout->addWidget(ListBox1);
    // A click, and a move of the selection with the keys.
    connect(ListBox1, &QListWidget::itemClicked, this, &TfrmPtiedot::ListBox1Enter);
    // A click on another row raises both signals, so the values are then read and set twice with
    // the same outcome. The list is still empty here, so neither signal can arrive before the
    // labels exist.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TfrmPtiedot::ListBox1Enter);

    Button1 = DialogKit::plainButton(QStringLiteral("OK"), QStringLiteral("Button1"), this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(createValuePanel());
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // The window keeps to its size hint, so it follows the length of the shown values and cannot
    // be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TfrmPtiedot::createValuePanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *grid = new QGridLayout(panel);
    for (std::size_t i = 0; i < kValueRows.size(); ++i) {
        const ValueRow &row = kValueRows[i];
        auto *value = new QLabel(panel);
        value->setObjectName(QString::fromLatin1(row.name));
        // Stored texts are shown as they are, never read as markup.
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        this->*row.label = value;
        auto *caption = new QLabel(QString::fromUtf8(row.caption), panel);
        caption->setBuddy(value);
        grid->addWidget(caption, int(i), 0);
        grid->addWidget(value, int(i), 1);
    }
    grid->setColumnStretch(1, 1);
    return panel;
}

void TfrmPtiedot::FormShow()
{
    // The list comes first: refilling it can move the current row and so run ListBox1Enter, and
    // clearing afterwards removes whatever that wrote.
    ProjectList::showProjects(ListBox1, this);
    for (const ValueRow &row : kValueRows)
        (this->*row.label)->clear();
}

void TfrmPtiedot::ListBox1Enter()
{
    const std::optional<ProjectStore::ProjectRecord> project = ProjectList::selectedProject(ListBox1);
    // The labels keep their present texts when there is no project to show.
    if (!project)
        return;
    for (const ValueRow &row : kValueRows)
        (this->*row.label)->setText((*project).*row.value);
}

#include "moc_ptiedot.cpp"
