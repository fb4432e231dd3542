#pragma once

#include "platform/Dialogs.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The pieces every dialog of the program is built from. Each control carries
// its name as its object name, so tests and tools find it with findChild.
namespace DialogKit {

// The framed rectangle around a dialog's working area.
QFrame *bevel(QWidget *parent);

// A captioned control by its name.
template<typename Control>
Control *named(const QString &caption, const QString &name, QWidget *parent)
{
    auto *control = new Control(caption, parent);
    control->setObjectName(name);
    return control;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent);
// A push button that Enter never presses unless it has the focus itself.
QPushButton *plainButton(const QString &caption, const QString &name, QWidget *parent);
QLineEdit *edit(const QString &name, QWidget *parent);
// Editable: the user may pick an item or type any text, and what the box
// shows is what goes into the markup. Typed text never becomes an item.
// The first item is shown at first.
QComboBox *editableBox(const QString &name, const QStringList &items, QWidget *parent);
QCheckBox *checkBox(const QString &caption, const QString &name, QWidget *parent);

// A framed group of radio buttons, the first one checked.
struct RadioItem
{
    QString name;
    QString caption;
};
QGroupBox *radioGroup(const QString &name, const QString &caption, const QList<RadioItem> &items, QWidget *parent);

// A control with its label beside it; the label's mnemonic moves to the control.
void addLabelled(QFormLayout *layout, const QString &label, QWidget *control);
// Names the control for screen readers after its label, mnemonic left out,
// and the control its focus goes to: on Linux a drop-down announces its
// value and a list nothing, not the label that is its buddy.
void nameAfterLabel(QWidget *control, const QString &label);
// Names every control of `window` that a label is the buddy of and that has
// no name yet; TDialog does it as it is polished, before it is first shown.
void nameControlsAfterTheirLabels(QWidget *window);

// A flat "Selaa" button with a folder beside its text that asks for a file through the file dialog seam
// and, unless the user cancels, puts its path into `target`. The filter is
// given as pairs of description and patterns separated by "|"; `startIn`
// gives the folder to start from at each click.
QToolButton *browseButton(const QString &name, QWidget *parent);
void browseForFile(QToolButton *button, QLineEdit *target, const QString &filter,
                   std::function<QString()> startIn = {});

// "Description (*.a;*.b)|*.a;*.b|..." as Qt's name filters: "Description (*.a *.b)".
QStringList nameFilters(const QString &filter);

// A help topic of a control's own, shown by F1 while the control (or a child
// of it) has the focus and by the title-bar help when it is clicked; 0 means
// the dialog's topic.
void setHelpContext(QWidget *control, int context);
int helpContext(const QWidget *control);

// The control a showing dialog starts in: the first that takes the keyboard
// focus in its tab order, push buttons last, so that Enter presses the
// default button rather than the one the focus was left on.
void focusFirstControl(QWidget *dialog);

} // namespace DialogKit

// The base of the program's own dialogs: centred and fixed for the screen
// when shown, starting in its first control, with help on F1 and an OK that
// runs OKBtnClick through the standard error box.
class TDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TDialog(QWidget *parent = nullptr);

    // The help topic of the dialog; 0 is the contents page.
    int HelpContext = 0;

    // Runs each time the dialog is shown. An error in it is reported and the
    // dialog still opens.
    virtual void FormShow();
    virtual void HelpBtnClick();

    // Wide enough for the caption in full in the title bar, before it shows.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Makes `ok` run OKBtnClick. With closesWithOk the dialog closes with OK
    // afterwards even when OKBtnClick failed, as a button whose result is OK
    // does; without it, OKBtnClick decides by calling accept().
    void connectOk(QPushButton *ok, bool closesWithOk, std::function<void()> OKBtnClick);

    // The row of "OK" (the default button; it runs OKBtnClick, which closes
    // the dialog itself, so a failure keeps it open), "Peruuta" and "&Apua",
    // at the right.
    struct ButtonRow
    {
        QWidget *row;
        QPushButton *ok;
        QPushButton *cancel;
        QPushButton *help;
    };
    ButtonRow okCancelHelpRow(std::function<void()> OKBtnClick);

private:
    // F1 and the title-bar help: the topic of the control or of the dialog.
    void showHelpFor(QWidget *widget);
    void pressOk(bool closesWithOk, const std::function<void()> &OKBtnClick);
};
