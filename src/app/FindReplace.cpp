/*
 * Builds the find and replace dialogs and carries out what their buttons ask of an editor. One
 * constructor builds both by kind, and the replace dialog then adds its own field and two buttons
 * to the layouts left open for it. A search or replace button only emits a signal; whoever
 * receives it passes the dialog to FindNext or Replace, which read the text, options and direction
 * from the widgets at that moment. Closing leaves the widgets as they are, so the next Execute
 * starts from the last search.
 */
#include "FindReplace.h"

#include "components/DialogKit.h"
#include "platform/CaptionRoom.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Appends a row at rowCount(), past the rows in use, so calls stack downwards: the replace text
// lands below the find text because the base constructor has run first. The buddy link lets the
// label's underlined letter move the focus to the field.
QLineEdit *addField(QGridLayout *layout, QWidget *parent, const char *name, const QString &label)
{
    auto *edit = DialogKit::edit(QLatin1String(name), parent);
    edit->setMinimumWidth(220);
    auto *caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    const int row = layout->rowCount();
    layout->addWidget(caption, row, 0);
    layout->addWidget(edit, row, 1);
    return edit;
}

} // namespace

TFindDialog::TFindDialog(QWidget *parent)
    : TFindDialog(parent, Kind::Find)
{
}

// Builds both kinds. For Replace the direction group and its two radio buttons stay null, so code
// that uses them has to test first, as Direction() does.
TFindDialog::TFindDialog(QWidget *parent, Kind kind)
    : QDialog(parent)
{
    const bool find = kind == Kind::Find;
    setObjectName(find ? QStringLiteral("FindDialog1") : QStringLiteral("ReplaceDialog1"));
    setWindowTitle(find ? QStringLiteral("Etsi") : QStringLiteral("Korvaa"));
    setModal(false);

    fieldsLayout = new QGridLayout;
    txtEtsittava = addField(fieldsLayout, this, "txtEtsittava", QStringLiteral("&Etsittävä:"));

    cbKokonaiset = DialogKit::checkBox(QStringLiteral("Vain &kokonaiset sanat"), QStringLiteral("cbKokonaiset"), this);
    cbKirjainkoko = DialogKit::checkBox(QStringLiteral("Sa&ma kirjainkoko"), QStringLiteral("cbKirjainkoko"), this);
    auto *boxes = new QVBoxLayout;
    boxes->addStretch();
    boxes->addWidget(cbKokonaiset);
    boxes->addWidget(cbKirjainkoko);
    auto *options = new QHBoxLayout;
    options->addLayout(boxes);
    if (find) {
        gbSuunta = new QGroupBox(QStringLiteral("Suunta"), this);
        gbSuunta->setObjectName(QStringLiteral("gbSuunta"));
        rbYlos = new QRadioButton(QStringLiteral("&Ylös"), gbSuunta);
        rbYlos->setObjectName(QStringLiteral("rbYlos"));
        rbAlas = new QRadioButton(QStringLiteral("&Alas"), gbSuunta);
        rbAlas->setObjectName(QStringLiteral("rbAlas"));
        // Both radio buttons have the group box as parent, which makes them exclude each other;
        // starting with this one checked gives Direction::Down until the user changes it.
        rbAlas->setChecked(true);
        auto *directions = new QHBoxLayout(gbSuunta);
        directions->addWidget(rbYlos);
        directions->addWidget(rbAlas);
        options->addWidget(gbSuunta);
    }
    options->addStretch();

    auto *left = new QVBoxLayout;
    left->addLayout(fieldsLayout);
    left->addStretch();
    left->addLayout(options);

    btnEtsiSeuraava = DialogKit::plainButton(QStringLiteral("Etsi &seuraava"), QStringLiteral("btnEtsiSeuraava"), this);
    btnEtsiSeuraava->setDefault(true);
    auto *btnPeruuta = DialogKit::plainButton(QStringLiteral("Peruuta"), QStringLiteral("btnPeruuta"), this);
    buttonsLayout = new QVBoxLayout;
    buttonsLayout->addWidget(btnEtsiSeuraava);
    buttonsLayout->addWidget(btnPeruuta);
    // The stretch keeps the buttons at the top. TReplaceDialog inserts at positions 1 and 2, which
    // count on Find Next being item 0 here and Cancel item 1.
    buttonsLayout->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttonsLayout);
    // The dialog follows its layout's size hint, so it grows by itself when the replace
    // constructor adds a field and buttons afterwards.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnEtsiSeuraava, &QPushButton::clicked, this, &TFindDialog::findNext);
    connect(btnPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtEtsittava, &QLineEdit::textChanged, this, &TFindDialog::updateButtons);
    // textChanged has not fired yet, so the disabled state for the empty field is set by hand.
    updateButtons();
}

void TFindDialog::setVisible(bool visible)
{
    // Room is made only on the change from hidden to shown; a repeated show of an open dialog
    // leaves its width alone.
    if (visible && !isVisible())
        CaptionRoom::makeRoom(this);
    QDialog::setVisible(visible);
}

void TFindDialog::Execute()
{
    show();
    raise();
    activateWindow();
    // Focus first, then the selection, so the next key typed replaces the old find text while
    // Enter repeats it.
    txtEtsittava->setFocus();
    txtEtsittava->selectAll();
}

QString TFindDialog::FindText() const
{
    return txtEtsittava->text();
}

TRichEdit::FindOptions TFindDialog::Options() const
{
    // Filled by position: whole words first, then matching case. Swapping the two would still
    // compile, as both are bool.
    return {cbKokonaiset->isChecked(), cbKirjainkoko->isChecked()};
}

TRichEdit::Direction TFindDialog::Direction() const
{
    // The null test covers the replace dialog, which has no radio buttons and so gets Down.
    return rbYlos && rbYlos->isChecked() ? TRichEdit::Direction::Up : TRichEdit::Direction::Down;
}

// As in the standard dialogs, nothing can be searched for until there is a find text.
void TFindDialog::updateButtons()
{
    const bool haveText = !txtEtsittava->text().isEmpty();
    // Searching the children by type takes in the replace dialog's buttons too, without the base
    // class knowing them. Cancel is told apart by its object name alone, so renaming it there
    // means renaming it here.
    for (auto *button : findChildren<QPushButton *>()) {
        if (button->objectName() != QLatin1String("btnPeruuta"))
            button->setEnabled(haveText);
    }
}

TReplaceDialog::TReplaceDialog(QWidget *parent)
    : TFindDialog(parent, Kind::Replace)
{
    txtKorvaava = addField(fieldsLayout, this, "txtKorvaava", QStringLiteral("Korvaava &teksti:"));
    auto *btnKorvaa = DialogKit::plainButton(QStringLiteral("Ko&rvaa"), QStringLiteral("btnKorvaa"), this);
    auto *btnKorvaaKaikki = DialogKit::plainButton(QStringLiteral("Korvaa k&aikki"), QStringLiteral("btnKorvaaKaikki"), this);
    buttonsLayout->insertWidget(1, btnKorvaa);
    buttonsLayout->insertWidget(2, btnKorvaaKaikki);
    // Tab order follows creation, which would put this field after all the base dialog's widgets;
    // it belongs right after the find text.
    setTabOrder(txtEtsittava, txtKorvaava);

    connect(btnKorvaa, &QPushButton::clicked, this, [this] { emitReplace(false); });
    connect(btnKorvaaKaikki, &QPushButton::clicked, this, [this] { emitReplace(true); });
    // The base constructor ran updateButtons() before these two existed, so their first state is
    // set here; later changes reach them through textChanged.
    btnKorvaa->setEnabled(!FindText().isEmpty());
    btnKorvaaKaikki->setEnabled(!FindText().isEmpty());
}

QString TReplaceDialog::ReplaceText() const
{
    return txtKorvaava->text();
}

void TReplaceDialog::emitReplace(bool all)
{
    // Stored before the signal, because a directly connected receiver reads ReplaceAll() during
    // the emit.
    m_replaceAll = all;
    emit replace();
}

namespace FindReplace {

QString notFoundText()
{
    return QStringLiteral("Haettavaa tekstiä ei löytynyt.");
}

QString notFoundCaption()
{
    return QStringLiteral("Tekstin Haku");
}

QString replacedText(int count)
{
    return QStringLiteral("Tekstin haku lopetettu.\r\n%1 muutosta suoritettu.").arg(count);
}

QString replacedCaption()
{
    return QStringLiteral("Tekstin Korvaus");
}

namespace {

// The editor takes the keyboard from the dialog, as after every search.
void focusEditor(TRichEdit *editor)
{
    editor->activateWindow();
    editor->setFocus();
}

} // namespace

void FindNext(const TFindDialog &dialog, TRichEdit *editor)
{
    // On a miss the focus is not moved to the editor.
    if (!editor->findNext(dialog.FindText(), dialog.Options(), dialog.Direction())) {
        Dialogs::messageBox(notFoundText(), notFoundCaption(), QMessageBox::NoIcon, QMessageBox::Ok);
        return;
    }
    focusEditor(editor);
}

void Replace(TReplaceDialog &dialog, TRichEdit *editor, const std::function<void()> &changed)
{
    if (!dialog.ReplaceAll()) {
        // Replace changes the selection, whatever it holds; with nothing
        // selected it changes nothing.
        if (editor->hasSelection()) {
            editor->replaceSelection(dialog.ReplaceText());
            focusEditor(editor);
        }
        return;
    }
    // Takes no direction, unlike FindNext. With no match the count is 0: `changed` is skipped, but
    // the dialog still closes and the message reports 0 changes.
    const int count = editor->replaceAll(dialog.FindText(), dialog.ReplaceText(), dialog.Options());
    if (count > 0 && changed)
        changed();
    dialog.close();
    Dialogs::messageBox(replacedText(count), replacedCaption(), QMessageBox::NoIcon, QMessageBox::Ok);
    focusEditor(editor);
}

} // namespace FindReplace

#include "moc_FindReplace.cpp"
