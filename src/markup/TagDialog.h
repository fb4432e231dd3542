#pragma once

#include "OCB.h"
#include "core/TColor.h"
#include "core/TagText.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>

// Tag dialogs stated as tables. A dialog is a Tag::Form: its caption, help
// topic, its controls in reading order (kind, name, label, items, a help
// topic of the control's own) and a pure function from the controls' values
// to the text that OK inserts. TTagDialog builds the window from the form,
// and keeps what the user leaves in it for the whole run:
//
//   const Tag::Form form{
//       .name = "dlgRange", .caption = "RANGE", .helpContext = 319,
//       .controls = {Tag::edit("txtMista", "Mistä:"), Tag::edit("txtMihin", "Mihin:")},
//       .markup = Tag::element("<RANGE", {Tag::attribute("FROM", "txtMista"),
//                                         Tag::attribute("UNTIL", "txtMihin")}, ">"),
//   };
class QLabel;

namespace Tag {

enum class Kind {
    Edit,   // one-line edit, empty at first
    Combo,  // editable drop-down: an item picked or any text typed, taken as shown; empty at first
    Check,  // check box
    Radio,  // radio button; radio buttons that stand together are one group, its first one selected at first
    Colour, // colour drop-down (TColorComboBox)
    Spin,   // whole-number spin box without limits, 0 at first
    Browse, // flat "Selaa" button beside the edit it fills with a chosen file's full path
};

// Asks for a file in some other way than the file dialog; nothing when the
// user cancelled.
using Chooser = std::function<std::optional<QString>(QWidget *dialog)>;

// One control of a dialog, as its table gives it.
struct Control
{
    Kind kind = Kind::Edit;
    QString name;
    QString label;                  // beside the control; the caption of a check box or radio button
    QStringList items;              // of a drop-down, in order
    int helpContext = 0;            // a topic of the control's own for F1 and the title-bar help
    TColor colour = clBlack;        // a colour drop-down's colour at start
    TColor defaultColour = clBlack; // what it yields with no entry selected
    QString target;                 // the edit a browse button fills
    QString filter;                 // its file dialog's filter: "Description (*.a;*.b)|*.a;*.b|..."
    Chooser chooser;                // in place of the file dialog
    QString flips;                  // a control whose enabled state each click of this check box flips
    bool textLeft = false;          // a check box with its text left of the box
    bool beside = false;            // stands in the row of the control before it

    Control &help(int context);
    Control &textLeftOfBox();
    Control &besidePrevious();
    Control &flipsEnabledOf(const QString &control);
    Control &choosesWith(Chooser choose);
};

Control edit(const QString &name, const QString &label);
Control combo(const QString &name, const QString &label, const QStringList &items);
Control check(const QString &name, const QString &caption);
Control radio(const QString &name, const QString &caption);
Control colour(const QString &name, const QString &label, TColor start, TColor defaultColour = clBlack);
Control spin(const QString &name, const QString &label);
Control browse(const QString &name, const QString &target, const QString &filter);

// The filter of the browse buttons that look for pages.
inline constexpr char HtmlFilesFilter[] = "HTML Tiedostot (*.htm;*.html)|*.htm;*.html|Kaikki Tiedostot (*.*)|*.*";

// The value of one control: the text of an edit or drop-down, whether a check
// box or radio button is selected, a colour drop-down's colour, a spin box's
// number.
using Value = std::variant<QString, bool, TColor, int>;

// What a dialog's controls hold, by control name. Asking for a name the dialog
// does not have, or for a value of another kind than the control's, throws
// std::invalid_argument: a misspelt name never reads as an empty control.
class Values
{
public:
    QString text(const QString &control) const;
    bool isChecked(const QString &control) const;
    TColor colour(const QString &control) const;
    int number(const QString &control) const;

    // Gives a control of the dialog a new value of its own kind.
    Values &set(const QString &control, const Value &value);
    // Adds a control; only forms and dialogs make values.
    void add(const QString &control, const Value &value);

    QStringList names() const { return m_values.keys(); }
    friend bool operator==(const Values &, const Values &) = default;

private:
    template<typename T>
    const T &get(const QString &control) const;

    QMap<QString, Value> m_values;
};

// A piece of a tag's text.
struct Piece
{
    enum class Kind {
        Attribute, // a quoted attribute, only when the control's text is not empty
        Colour,    // a quoted attribute with the control's colour number, always
        Flag,      // a fixed text, as it stands, when the check box or radio button is selected
    };
    Kind kind;
    QString name; // the attribute's name, or the flag's text with its leading space(s)
    QString control;
};

Piece attribute(const QString &name, const QString &control);
Piece colourAttribute(const QString &name, const QString &control);
Piece flag(const QString &control, const QString &text);

// Appends the pieces in order.
void append(TagText &tag, const QList<Piece> &pieces, const Values &values);
// The opening piece, the pieces in order, the closing piece.
QString text(const QString &opening, const QList<Piece> &pieces, const QString &closing, const Values &values);

// The text a dialog inserts, from its values.
using Markup = std::function<QString(const Values &)>;
// The markup of a tag made of an opening piece, pieces and a closing piece.
Markup element(const QString &opening, const QList<Piece> &pieces, const QString &closing);

// One tag dialog, as a table.
struct Form
{
    QString name; // the dialog's object name, "dlgBase"
    QString caption;
    int helpContext = 0;
    QList<Control> controls; // in reading order
    // What OK inserts. Without one, OK only closes the dialog and the command
    // that showed it builds the text from its values.
    Markup markup;
    bool titleBarHelp = true;
    // False for a dialog whose show handler does nothing at all.
    bool fixesFontsOnShow = true;

    // The values of the controls when the dialog is new.
    Values startValues() const;
    // The text OK inserts for these values.
    QString text(const Values &values) const;
    // The control of this name; throws std::invalid_argument.
    const Control &control(const QString &name) const;
};

} // namespace Tag

// A tag dialog built from its form: its controls laid out in reading order
// with their labels beside them, Tab through them in that order, an
// accelerator on every label, F1 on a control with a topic of its own shows
// that topic. OK reads the controls into values, builds the form's text and
// hands it to the insertion routine. Nothing is ever reset.
class TTagDialog : public TOKBottomDlg
{
    Q_OBJECT

public:
    explicit TTagDialog(Tag::Form form, QWidget *parent = nullptr);

    const Tag::Form &form() const { return m_form; }
    // What the controls hold now.
    Tag::Values values() const;

    // A control of the dialog by its name; throws std::invalid_argument.
    template<typename Widget = QWidget>
    Widget *control(const QString &name) const
    {
        auto *widget = findChild<Widget *>(name);
        if (!widget)
            throw std::invalid_argument("The dialog " + objectName().toStdString() + " has no control "
                                        + name.toStdString());
        return widget;
    }

    void OKBtnClick() override;
    void FormShow() override;

private:
    struct Line;
    void buildControls();
    QList<Line> makeLines();
    QWidget *makeControl(const Tag::Control &control, QWidget *parent);
    QLabel *labelFor(const QString &text, QWidget *control);
    void layOut(const QList<Line> &lines);
    void connectControls();
    void connectBrowse(const Tag::Control &browse, QWidget *button);

    Tag::Form m_form;
};
