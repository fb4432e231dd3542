/*
 * Reuses the new-page chooser's widgets and click connection to list recorded templates. Showing
 * the dialog fills the list from the store, a choice puts the template's path into the description
 * label, and OK opens the path found in that label. The label is therefore the state that links
 * the choice to OK.
 */
#include "uuspohja.h"

#include "ChoiceListBox.h"
#include "TemplateStore.h"
#include "editor/TFrame.h"
#include "platform/Dialogs.h"

#include <QLabel>

QPointer<TdlgUusidok1> dlgUusidok1;

namespace {

void tellThereAreNoTemplates(QWidget *parent)
{
    Dialogs::messageBox(
        QStringLiteral("Rekisterissä ei ole yhtään pohjaa,\nLisää pohja valitsemalla Tiedosto/Tallenna Nimellä..."),
        QStringLiteral("Ei pohjia"), QMessageBox::NoIcon, QMessageBox::Ok, parent);
}

} // namespace

TdlgUusidok1::TdlgUusidok1(QWidget *parent)
    : TdlgUusidok(parent)
{
    setObjectName(QStringLiteral("dlgUusidok1"));
    setWindowTitle(QStringLiteral("Uusi Tiedosto"));
    Label1->setText(QStringLiteral("Valitse haluamasi valmis pohja:"));
    // The base constructor has filled in the page kinds; left there, they would be taken for
    // template titles.
    lbDokumentit->clear();
}

void TdlgUusidok1::FormShow()
{
    stxSelitys->clear();
    if (!TemplateStore::exists()) {
        tellThereAreNoTemplates(this);
        return;
    }
    lbDokumentit->clear();
    lbDokumentit->addItems(TemplateStore::titles());
}

void TdlgUusidok1::lbDokumentitClick()
{
    // Tested at each choice, since the rows may come from an earlier showing.
    if (!TemplateStore::exists()) {
        tellThereAreNoTemplates(this);
        return;
    }
    const int index = lbDokumentit->ItemIndex();
    if (index >= 0)
        stxSelitys->setText(TemplateStore::pathOf(lbDokumentit->item(index)->text()));
}

// Without a click the description is empty, and the open routine refuses it.
void TdlgUusidok1::OKBtnClick()
{
    mainFrame()->OpenFile(stxSelitys->text(), false);
}

#include "moc_uuspohja.cpp"
