/*
 * Makes the controls that dialogs share and gives dialogs their common behaviour. The DialogKit
 * functions create controls with object names, tie labels to them and store help topics on them;
 * TDialog builds on these. A showing passes through setVisible, which makes room for the caption,
 * and then showEvent, which sets the focus, runs FormShow and centres the window. Requests for
 * help, by key or by the title bar, meet in showHelpFor, which falls back on HelpBtnClick.
 */
#include "DialogKit.h"

#include "ScreenPlacement.h"
#include "platform/CaptionRoom.h"
#include "platform/TApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace DialogKit {

QFrame *bevel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    return named<QPushButton>(caption, name, parent);
}

QPushButton *plainButton(const QString &caption, const QString &name, QWidget *parent)
{
    QPushButton *control = button(caption, name, parent);
    // A push button in a dialog is auto-default by nature and would take Enter over from the
    // default button when focused.
    control->setAutoDefault(false);
    return control;
}

QLineEdit *edit(const QString &name, QWidget *parent)
{
    auto *control = new QLineEdit(parent);
    control->setObjectName(name);
    return control;
}

QComboBox *editableBox(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // Text that the user types and ends with Enter is not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt completes inline, and as its completion ignores letter case, Enter
    // also swaps a typed "get" for the item "GET": "10" would be written as
    // "10%". Items are offered in a pop-up, matching the letters as typed.
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // The completer exists only once the box is editable, so setEditable has to come first.
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    box->addItems(items);
    // An empty list leaves nothing selected; otherwise the first item is the starting value.
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
    return box;
}

QCheckBox *checkBox(const QString &caption, const QString &name, QWidget *parent)
{
    return named<QCheckBox>(caption, name, parent);
}

QGroupBox *radioGroup(const QString &name, const QString &caption, const QList<RadioItem> &items, QWidget *parent)
{
    auto *group = named<QGroupBox>(caption, name, parent);
    auto *layout = new QVBoxLayout(group);
    // The buttons share the group box as parent, which is what makes them exclude one another.
    for (const RadioItem &item : items)
        layout->addWidget(named<QRadioButton>(item.caption, item.name, group));
    // The first item starts checked. It is found again by object name, so the names within a group
    // must differ.
    if (!items.isEmpty())
        group->findChild<QRadioButton *>(items.constFirst().name)->setChecked(true);
    return group;
}

void addLabelled(QFormLayout *layout, const QString &label, QWidget *control)
{
    // The layout must already belong to a widget, which becomes the label's parent.
    auto *caption = new QLabel(label, layout->parentWidget());
    caption->setBuddy(control);
    nameAfterLabel(control, label);
    layout->addRow(caption, control);
}

void nameAfterLabel(QWidget *control, const QString &label)
{
    QString name = label;
    // Removes an ampersand unless another follows it: "&Nimi" becomes "Nimi", and "A && B" becomes
    // "A & B", as the label shows it.
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // A compound control may pass its focus on to an inner widget. The whole chain gets the name,
    // so that a screen reader finds it on the widget that really has the focus.
    for (QWidget *named = control; named; named = named->focusProxy())
        named->setAccessibleName(name.trimmed());
}

void nameControlsAfterTheirLabels(QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        // A name that a control already has is kept, so a dialog can give a better one than its
        // label.
        if (label->buddy() && label->buddy()->accessibleName().isEmpty())
            nameAfterLabel(label->buddy(), label->text());
    }
}

QToolButton *browseButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("Selaa"));
    // A flat button shows no edge until the pointer is on it: the folder
    // tells it for a button at a glance.
    button->setIcon(button->style()->standardIcon(QStyle::SP_DirOpenIcon, nullptr, button));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAccessibleName(button->text());
    button->setAutoRaise(true);
    return button;
}

void browseForFile(QToolButton *button, QLineEdit *target, const QString &filter, std::function<QString()> startIn)
{
    // The target is the context of the connection, so the connection ends when the line edit is
    // deleted. The starting folder is asked for at each click, not when the button is set up.
    QObject::connect(button, &QToolButton::clicked, target, [button, target, filter, startIn] {
        Dialogs::FileDialogRequest request;
        request.filters = nameFilters(filter);
        if (startIn)
            request.directory = startIn();
        const QString path = Dialogs::getOpenFileName(button->window(), request);
        // An empty path means that no file was chosen, and the old text stays.
        if (!path.isEmpty())
            target->setText(path);
    });
}

// Turns description and pattern pairs parted by "|" into Qt's form: "Kuvat
// (*.gif;*.jpg)|*.gif;*.jpg" becomes the single filter "Kuvat (*.gif *.jpg)".
QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps pair by pair; a last description without a pattern is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype bracket = description.lastIndexOf(QLatin1Char('('));
        // The bracketed patterns in the description are cut off, as they are added again below. A
        // description that starts with the bracket is kept whole, or nothing would be left of it.
        if (bracket > 0)
            description = description.left(bracket).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file, with or without a dot.
        patterns.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
        filters.append(QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' '))));
    }
    return filters;
}

namespace {
constexpr char helpContextProperty[] = "kelmikoHelpContext";
}

void setHelpContext(QWidget *control, int context)
{
    control->setProperty(helpContextProperty, context);
}

int helpContext(const QWidget *control)
{
    // A control without the property yields 0, so 0 stands for "no topic" and cannot be used as
    // one.
    return control->property(helpContextProperty).toInt();
}

void focusFirstControl(QWidget *dialog)
{
    // The dialog's buttons come first in the focus chain of a derived dialog;
    // they are where the user ends, not where the work starts.
    QWidget *firstButton = nullptr;
    // The focus chain is a ring, so the walk ends when it comes back to the dialog.
    for (QWidget *widget = dialog->nextInFocusChain(); widget && widget != dialog;
         widget = widget->nextInFocusChain()) {
        // isVisibleTo asks whether the widget would be seen once the dialog is, so a control
        // hidden on its own or on a hidden page is passed over.
        if (!dialog->isAncestorOf(widget) || !widget->isVisibleTo(dialog) || !widget->isEnabled()
            || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (!qobject_cast<QPushButton *>(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
        // The first usable button is only remembered, and gets the focus when no other control can
        // take it.
        if (!firstButton)
            firstButton = widget;
    }
    if (firstButton)
        firstButton->setFocus(Qt::TabFocusReason);
}

} // namespace DialogKit

TDialog::TDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    // The focus widget may be null; showHelpFor then goes straight to the dialog's own topic.
    connect(help, &QShortcut::activated, this, [this] { showHelpFor(focusWidget()); });
}

void TDialog::showHelpFor(QWidget *widget)
{
    // Climbs from the widget towards the dialog and stops at the first topic: a line edit without
    // one, in a group box with topic 12, opens topic 12.
    for (QWidget *w = widget; w && w != this; w = w->parentWidget()) {
        if (const int context = DialogKit::helpContext(w)) {
            Dialogs::showHelp(Dialogs::HelpCommand::Context, context);
            return;
        }
    }
    HelpBtnClick();
}

bool TDialog::event(QEvent *event)
{
    // Polish arrives before the first showing, when the derived constructor has made its labels.
    // It is not consumed here and goes on to QDialog below.
    if (event->type() == QEvent::Polish)
        DialogKit::nameControlsAfterTheirLabels(this);
    // The title-bar help: every control of the dialog answers, with its own
    // topic where it has one. A click reaches here when no control took it.
    if (event->type() == QEvent::QueryWhatsThis) {
        // Accepting the query tells Qt that there is help at this spot.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::WhatsThis) {
        // A click beside the controls finds no child, and the null pointer leads to the dialog's
        // own topic.
        showHelpFor(childAt(static_cast<QHelpEvent *>(event)->pos()));
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void TDialog::FormShow() { }

void TDialog::HelpBtnClick()
{
    Dialogs::showHelp(Dialogs::HelpCommand::Context, HelpContext);
}

void TDialog::setVisible(bool visible)
{
    // Only the step from hidden to visible counts; showing a window that is already visible
    // changes nothing here.
    if (visible && !isVisible())
        CaptionRoom::makeRoom(this);
    QDialog::setVisible(visible);
}

void TDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored by the desktop is not a new showing.
    if (event->spontaneous())
        return;
    // The focus is set before FormShow runs, so a handler that picks another control has the last
    // word.
    DialogKit::focusFirstControl(this);
    runGuarded([this] { FormShow(); });
    // Centred at the size the show handler leaves: a window that fits its
    // contents shrinks or grows as the handler fills or empties them.
    if (layout())
        layout()->activate();
    centreOnScreen(this);
}

void TDialog::connectOk(QPushButton *ok, bool closesWithOk, std::function<void()> OKBtnClick)
{
    // The handler is moved into the connection and lives as long as it does; pressOk gets it by
    // reference at each click.
    connect(ok, &QPushButton::clicked, this,
            [this, closesWithOk, OKBtnClick = std::move(OKBtnClick)] { pressOk(closesWithOk, OKBtnClick); });
}

// The returned struct gives the caller the row to place in its layout and the three buttons to
// adjust.
TDialog::ButtonRow TDialog::okCancelHelpRow(std::function<void()> OKBtnClick)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    const ButtonRow buttons{row, DialogKit::plainButton(QStringLiteral("OK"), QStringLiteral("OKBtn"), row),
                            DialogKit::plainButton(QStringLiteral("Peruuta"), QStringLiteral("CancelBtn"), row),
                            DialogKit::plainButton(QStringLiteral("&Apua"), QStringLiteral("HelpBtn"), row)};
    // plainButton has turned auto-default off for all three, so OK is made the default by name and
    // answers Enter.
    buttons.ok->setDefault(true);
    // With false here, pressing OK runs the handler and leaves the dialog open unless the handler
    // closes it.
    connectOk(buttons.ok, false, std::move(OKBtnClick));
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons.help, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    for (QPushButton *button : {buttons.ok, buttons.cancel, buttons.help})
        layout->addWidget(button);
    return buttons;
}

void TDialog::pressOk(bool closesWithOk, const std::function<void()> &OKBtnClick)
{
    runGuarded(OKBtnClick);
    // The handler has finished by now, so it can still read the controls before the dialog is
    // accepted.
    if (closesWithOk)
        accept();
}

#include "moc_DialogKit.cpp"
