/*
 * Offers the ways to start a page from one constant table and turns the selected row back into its
 * table entry, both for the description under the list and for what OK starts. A choice in the
 * list arrives through the Click signal, and OK acts on whatever is selected at that moment. List
 * rows and table rows must keep the same order, because the row number is the only link between
 * them.
 */
#include "ohjattu.h"

#include "ChoiceListBox.h"
#include "WizardModule.h"
#include "editor/TDocumentWindow.h"
#include "editor/TFrame.h"
#include "markup/Insertion.h"
#include "platform/Dialogs.h"
#include "uuspohja.h"

#include <QLabel>
#include <QVBoxLayout>

QPointer<TdlgUusidok> dlgUusidok;

namespace {

// What OK does for an entry. Entries may share an action: the wizard rows do, and differ in their
// wizardKind.
enum class NewPage { EmptyWindow, SkeletonPage, FromTemplate, Wizard };

struct PageKind
{
    // Item and description are UTF-8, as they hold letters such as "ä", and are decoded with
    // fromUtf8 when shown.
    const char *item;
    const char *description;
    NewPage action;
    const char *wizardKind; // the wizard's key for its kind of page
};

// In list order.
constexpr PageKind kPageKinds[] = {
    {"Tyhjä dokumentti", "Tyhjä ikkuna ilman tekstiä", NewPage::EmptyWindow, nullptr},
    {"Tyhjä HTML sivu", "Tyhjä HTML sivu jossa on alkurunko", NewPage::SkeletonPage, nullptr},
    {"Sivun valmiista mallista", "Sivu tallennetun pohjan mukaan", NewPage::FromTemplate, nullptr},
    {"Ohjattu HTML sivu", "HTML sivu ohjatulla toiminnolla", NewPage::Wizard, "HTML"},
    {"Ohjattu kehys sivu", "HTML kehys sivu ohjatulla toiminnolla", NewPage::Wizard, "kehys"},
    {"Ohjattu JavaScript sivu", "JavaScript sivu ohjatulla toiminnolla", NewPage::Wizard, "java"},
    {"Ohjattu lomake sivu", "Lomake sivu ohjatulla toiminnolla", NewPage::Wizard, "lomake"},
    {"Ohjattu taulukko sivu", "Taulukko sivu ohjatulla toiminnolla", NewPage::Wizard, "taulukko"},
};

// Uses the list row as the table index: row 3 gives "Ohjattu HTML sivu" with the wizard key
// "HTML". Returns null when nothing is selected (-1) or the row lies past the table, so callers
// must test the result.
const PageKind *selectedKind(const TChoiceListBox *list)
{
    const int index = list->ItemIndex();
    if (index < 0 || index >= int(std::size(kPageKinds)))
        return nullptr;
    return &kPageKinds[index];
}

void openEmptyWindow()
{
    mainFrame()->CreateMDIChild(TDocumentWindow::untitledName());
    mainFrame()->UpdateMenuItems(true);
}

} // namespace

TdlgUusidok::TdlgUusidok(QWidget *parent)
    : TOKBottomDlg(parent)
{
    setObjectName(QStringLiteral("dlgUusidok"));
    setWindowTitle(QStringLiteral("Uusi Dokumentti"));
    makeTagDialog(361, false);

    Label1 = new QLabel(QStringLiteral("Valitse haluamasi toiminto:"), Bevel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    lbDokumentit = new TChoiceListBox(Bevel1);
    lbDokumentit->setObjectName(QStringLiteral("lbDokumentit"));
    Label1->setBuddy(lbDokumentit);
    // Adding in table order is what lets selectedKind() use the row as an index.
    for (const PageKind &kind : kPageKinds)
        lbDokumentit->addItem(QString::fromUtf8(kind.item));
    stxSelitys = new QLabel(Bevel1);
    stxSelitys->setObjectName(QStringLiteral("stxSelitys"));
    stxSelitys->setTextFormat(Qt::PlainText);
    stxSelitys->setAlignment(Qt::AlignCenter);
    stxSelitys->setWordWrap(true);
    // Room for two lines of text, so the list above does not change height when a description
    // wraps or is cleared.
    stxSelitys->setMinimumHeight(2 * stxSelitys->fontMetrics().height());

    auto *layout = new QVBoxLayout(Bevel1);
    layout->addWidget(Label1);
    layout->addWidget(lbDokumentit, 1);
    layout->addWidget(stxSelitys);

    // The lambda calls the virtual method, so a derived chooser's override is reached through this
    // same connection.
    connect(lbDokumentit, &TChoiceListBox::Click, this, [this] { lbDokumentitClick(); });
    // Choosing starts in the list: the arrow keys pick a kind, Enter takes it.
    lbDokumentit->setFocus();
}

void TdlgUusidok::FormShow()
{
    stxSelitys->clear();
}

void TdlgUusidok::lbDokumentitClick()
{
    // With no valid selection the earlier text stays.
    if (const PageKind *kind = selectedKind(lbDokumentit))
        stxSelitys->setText(QString::fromUtf8(kind->description));
}

void TdlgUusidok::OKBtnClick()
{
    const PageKind *kind = selectedKind(lbDokumentit);
    if (!kind)
        return;
    switch (kind->action) {
    case NewPage::EmptyWindow: openEmptyWindow(); break;
    case NewPage::SkeletonPage:
        // insertSkeleton() is given no target, so the new window has to be opened before it.
        openEmptyWindow();
        Markup::insertSkeleton();
        break;
    case NewPage::FromTemplate: Dialogs::ShowModal(dlgUusidok1); break;
    case NewPage::Wizard:
        // The chooser stays open, and modal, until the wizard is done.
        WizardModule::run(this, QLatin1String(kind->wizardKind));
        break;
    }
}

#include "moc_ohjattu.cpp"
