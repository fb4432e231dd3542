/*
 * Turns a Tag::Form table into a working dialog, and the values of its controls into markup text.
 * The constructor runs makeLines, which creates the widgets, then layOut, which places them and
 * sets the Tab order, then connectControls, which finds them again by object name. On OK, values()
 * reads the widgets into a Tag::Values map, the form's markup function makes text of it, and
 * Markup::insertText receives that text. Control names hold all this together, so they must be
 * unique within a form and match the names used in pieces, browse targets and flips.
 */
#include "TagDialog.h"

#include "Insertion.h"
#include "TKelmikoHelp.h"
#include "components/ColorComboBox.h"
#include "components/DialogKit.h"
#include "components/Mnemonics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace Tag {

namespace {

Control make(Kind kind, const QString &name, const QString &label)
{
    Control control;
    control.kind = kind;
    control.name = name;
    control.label = label;
    return control;
}

// Radio buttons that stand together are one group.
bool startsRadioGroup(const QList<Control> &controls, qsizetype index)
{
    // For the kinds Radio, Radio, Edit, Radio this is true at 0 and 3. Both startValues and
    // makeLines ask here, so they agree on which button starts selected.
    return controls[index].kind == Kind::Radio && (index == 0 || controls[index - 1].kind != Kind::Radio);
}

std::invalid_argument noControl(const QString &control)
{
    return std::invalid_argument("No control " + control.toStdString() + " of that kind");
}

} // namespace

// Like the other chained setters, returns the object itself. On a temporary, the result has to be
// copied within the same expression, as a form's control list does.
Control &Control::help(int context)
{
    helpContext = context;
    return *this;
}

Control &Control::textLeftOfBox()
{
    textLeft = true;
    return *this;
}

Control &Control::besidePrevious()
{
    beside = true;
    return *this;
}

// For check boxes only: connectControls casts the widget to QCheckBox before connecting its click.
Control &Control::flipsEnabledOf(const QString &control)
{
    flips = control;
    return *this;
}

Control &Control::choosesWith(Chooser choose)
{
    chooser = std::move(choose);
    return *this;
}

Control edit(const QString &name, const QString &label)
{
    return make(Kind::Edit, name, label);
}

Control combo(const QString &name, const QString &label, const QStringList &items)
{
    Control control = make(Kind::Combo, name, label);
    control.items = items;
    return control;
}

Control check(const QString &name, const QString &caption)
{
    return make(Kind::Check, name, caption);
}

Control radio(const QString &name, const QString &caption)
{
    return make(Kind::Radio, name, caption);
}

Control colour(const QString &name, const QString &label, TColor start, TColor defaultColour)
{
    Control control = make(Kind::Colour, name, label);
    control.colour = start;
    control.defaultColour = defaultColour;
    return control;
}

Control spin(const QString &name, const QString &label)
{
    return make(Kind::Spin, name, label);
}

Control browse(const QString &name, const QString &target, const QString &filter)
{
    Control control = make(Kind::Browse, name, QStringLiteral("Selaa"));
    control.target = target;
    control.filter = filter;
    return control;
}

// The variant must hold exactly T, so nothing is converted between bool, int and text. The
// reference points into m_values; the four public readers return copies.
template<typename T>
const T &Values::get(const QString &control) const
{
    const auto found = m_values.constFind(control);
    if (found == m_values.constEnd() || !std::holds_alternative<T>(*found))
        throw noControl(control);
    return std::get<T>(*found);
}

QString Values::text(const QString &control) const
{
    return get<QString>(control);
}

bool Values::isChecked(const QString &control) const
{
    return get<bool>(control);
}

TColor Values::colour(const QString &control) const
{
    return get<TColor>(control);
}

int Values::number(const QString &control) const
{
    return get<int>(control);
}

Values &Values::set(const QString &control, const Value &value)
{
    // The variant's index stands for the kind of control, so an int cannot replace a bool. The old
    // value stays when this throws.
    const auto found = m_values.find(control);
    if (found == m_values.end() || found->index() != value.index())
        throw noControl(control);
    *found = value;
    return *this;
}

// Inserting replaces an entry of the same name, whatever its kind, so the later of two equally
// named controls would win.
void Values::add(const QString &control, const Value &value)
{
    m_values.insert(control, value);
}

Piece attribute(const QString &name, const QString &control)
{
    return {Piece::Kind::Attribute, name, control};
}

Piece colourAttribute(const QString &name, const QString &control)
{
    return {Piece::Kind::Colour, name, control};
}

// Takes the control first, unlike the two attribute functions, and keeps the fixed text in the
// piece's name field.
Piece flag(const QString &control, const QString &text)
{
    return {Piece::Kind::Flag, text, control};
}

// A piece that names a missing control, or one of the wrong kind, throws from here with the
// earlier pieces already in the tag. In text() that half-built tag is a local and is dropped.
void append(TagText &tag, const QList<Piece> &pieces, const Values &values)
{
    for (const Piece &piece : pieces) {
        switch (piece.kind) {
        case Piece::Kind::Attribute: tag.attribute(piece.name, values.text(piece.control)); break;
        case Piece::Kind::Colour:
            tag.alwaysAttribute(piece.name, TKelmikoHelp::ColorNumber(values.colour(piece.control)));
            break;
        case Piece::Kind::Flag:
            if (values.isChecked(piece.control))
                tag.raw(piece.name);
            break;
        }
    }
}

QString text(const QString &opening, const QList<Piece> &pieces, const QString &closing, const Values &values)
{
    TagText tag(opening);
    append(tag, pieces, values);
    return tag.close(closing);
}

Markup element(const QString &opening, const QList<Piece> &pieces, const QString &closing)
{
    // Captures copies, because the returned function outlives the arguments of this call.
    return [=](const Values &values) { return text(opening, pieces, closing, values); };
}

// Gives the values of an untouched dialog without building a window. A change to the starting
// state in makeControl or makeLines needs the same change here.
Values Form::startValues() const
{
    Values values;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const Control &control = controls[i];
        switch (control.kind) {
        case Kind::Edit:
        case Kind::Combo: values.add(control.name, QString()); break;
        case Kind::Check: values.add(control.name, false); break;
        case Kind::Radio: values.add(control.name, startsRadioGroup(controls, i)); break;
        case Kind::Colour: values.add(control.name, control.colour); break;
        case Kind::Spin: values.add(control.name, 0); break;
        // A browse button holds no value of its own; its result is the text of the edit it fills.
        // Asking for its name therefore throws.
        case Kind::Browse: break;
        }
    }
    return values;
}

QString Form::text(const Values &values) const
{
    // Calling an empty std::function would throw, so a form without markup gives an empty text.
    return markup ? markup(values) : QString();
}

// The reference points into the controls list and lasts only as long as that list is left
// unchanged.
const Control &Form::control(const QString &name) const
{
    for (const Control &control : controls) {
        if (control.name == name)
            return control;
    }
    throw noControl(name);
}

} // namespace Tag

TTagDialog::TTagDialog(Tag::Form form, QWidget *parent)
    : TOKBottomDlg(parent)
    , m_form(std::move(form))
{
    setObjectName(m_form.name);
    setWindowTitle(m_form.caption);
    // Must come before buildControls: it creates HelpBtn, which layOut puts at the end of the Tab
    // order.
    makeTagDialog(m_form.helpContext, m_form.titleBarHelp);
    buildControls();
}

QWidget *TTagDialog::makeControl(const Tag::Control &control, QWidget *parent)
{
    using Tag::Kind;
    switch (control.kind) {
    case Kind::Edit: return DialogKit::edit(control.name, parent);
    case Kind::Combo: {
        QComboBox *box = DialogKit::editableBox(control.name, control.items, parent);
        // A list without an empty first item still starts empty.
        if (!control.items.isEmpty() && !control.items.constFirst().isEmpty())
            box->setCurrentIndex(-1);
        return box;
    }
    case Kind::Check: {
        QCheckBox *box = DialogKit::checkBox(control.label, control.name, parent);
        // Right-to-left layout moves the box to the right of its caption.
        if (control.textLeft)
            box->setLayoutDirection(Qt::RightToLeft);
        return box;
    }
    case Kind::Radio: return DialogKit::named<QRadioButton>(control.label, control.name, parent);
    case Kind::Colour: {
        auto *box = new TColorComboBox(parent);
        box->setObjectName(control.name);
        box->DefaultColor = control.defaultColour;
        box->setSelectedColor(control.colour);
        return box;
    }
    case Kind::Spin: {
        auto *box = new QSpinBox(parent);
        box->setObjectName(control.name);
        // Qt's default range of 0 to 99 would clamp larger and negative numbers.
        box->setRange(INT_MIN, INT_MAX);
        box->setValue(0);
        return box;
    }
    case Kind::Browse: return DialogKit::browseButton(control.name, parent);
    }
    // Reached only by a value outside the enum, since each Kind returns above.
    return nullptr;
}

// A line of the form: its label (or none) and what stands in it, left to right.
struct TTagDialog::Line
{
    QString label;
    QList<QWidget *> widgets;
};

void TTagDialog::buildControls()
{
    layOut(makeLines());
    connectControls();
}

// Creates the widgets in table order and groups them into form lines. Order matters: a browse
// button needs its target made before it, and a control marked beside joins the line that is last
// at that moment.
QList<TTagDialog::Line> TTagDialog::makeLines()
{
    using Tag::Kind;
    QList<Line> lines;
    QWidget *radioGroup = nullptr;
    const QList<Tag::Control> &controls = m_form.controls;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const Tag::Control &control = controls[i];
        if (control.kind == Kind::Radio) {
            const bool first = Tag::startsRadioGroup(controls, i);
            if (first) {
                // Qt makes radio buttons exclusive among those with the same parent, so each group
                // gets a container of its own. Without it, choosing in one group would clear
                // another.
                radioGroup = new QWidget(Bevel1);
                auto *column = new QVBoxLayout(radioGroup);
                column->setContentsMargins(0, 0, 0, 0);
                lines.append({QString(), {radioGroup}});
            }
            auto *button = qobject_cast<QRadioButton *>(makeControl(control, radioGroup));
            button->setChecked(first);
            radioGroup->layout()->addWidget(button);
            continue;
        }
        QWidget *widget = makeControl(control, Bevel1);
        // A check box shows its own caption, so its line gets no separate label.
        const bool captionedItself = control.kind == Kind::Check;
        if (control.kind == Kind::Browse) {
            // Looks the edit up among the widgets made so far and throws if the table lists it
            // after its button.
            const QWidget *target = this->control(control.target);
            for (Line &line : lines) {
                // Puts the button directly after its edit, even in a shared row: edit, check box
                // becomes edit, button, check box.
                if (const qsizetype at = line.widgets.indexOf(target); at >= 0)
                    line.widgets.insert(at + 1, widget);
            }
        } else if (control.beside && !lines.isEmpty()) {
            // The line's own label belongs to its first widget, so a later one brings its label
            // into the row. Edit A followed by edit B marked beside gives label A and the widgets
            // edit, label B, edit. With no line yet, the control starts one.
            if (!captionedItself && !control.label.isEmpty())
                lines.last().widgets.append(labelFor(control.label, widget));
            lines.last().widgets.append(widget);
        } else {
            lines.append({captionedItself ? QString() : control.label, {widget}});
        }
    }
    return lines;
}

QLabel *TTagDialog::labelFor(const QString &text, QWidget *control)
{
    auto *label = new QLabel(text, Bevel1);
    // The buddy link lets the label's accelerator move the focus to the control.
    label->setBuddy(control);
    DialogKit::nameAfterLabel(control, text);
    return label;
}

void TTagDialog::layOut(const QList<Line> &lines)
{
    auto *layout = new QFormLayout(Bevel1);
    QList<QWidget *> readingOrder; // of the controls, as Tab visits them
    QList<QWidget *> captioned;    // labels, check boxes and radio buttons, in reading order
    for (const Line &line : lines) {
        // Relies on makeLines never producing a line without widgets.
        QWidget *field = line.widgets.constFirst();
        QHBoxLayout *row = nullptr;
        if (line.widgets.size() > 1) {
            row = new QHBoxLayout;
            for (QWidget *widget : line.widgets)
                row->addWidget(widget);
        }
        // A row added without a label spans both columns of the form layout.
        if (line.label.isEmpty()) {
            if (row)
                layout->addRow(row);
            else
                layout->addRow(field);
        } else {
            QLabel *label = labelFor(line.label, field);
            captioned.append(label);
            if (row)
                layout->addRow(label, row);
            else
                layout->addRow(label, field);
        }
        for (QWidget *widget : line.widgets) {
            // Finds the buttons of a radio container, which come in the order they were created.
            // They stand in for the container, which itself enters neither list.
            const QList<QRadioButton *> group = widget->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
            if (!group.isEmpty()) {
                readingOrder.append({group.begin(), group.end()});
                captioned.append({group.begin(), group.end()});
                continue;
            }
            // A check box enters both lists, as it has a caption and takes the focus. A label is
            // only captioned, and edits, boxes and browse buttons only join the Tab order.
            if (qobject_cast<QLabel *>(widget) || qobject_cast<QCheckBox *>(widget))
                captioned.append(widget);
            if (!qobject_cast<QLabel *>(widget))
                readingOrder.append(widget);
        }
    }
    // The base made the buttons first; Tab reaches them after the controls.
    readingOrder << OKBtn << CancelBtn << HelpBtn;
    // Links neighbours from front to back, since each call places the second widget right after
    // the first: A to B, B to OK, OK to Cancel, Cancel to Help.
    for (qsizetype i = 1; i < readingOrder.size(); ++i)
        setTabOrder(readingOrder[i - 1], readingOrder[i]);
    Mnemonics::assign(this, captioned);
}

// Runs once all widgets exist, so a check box may flip a control that stands later in the table.
void TTagDialog::connectControls()
{
    for (const Tag::Control &control : m_form.controls) {
        QWidget *widget = this->control(control.name);
        // Zero means the control has no help topic of its own.
        if (control.helpContext)
            DialogKit::setHelpContext(widget, control.helpContext);
        if (control.kind == Tag::Kind::Browse)
            connectBrowse(control, widget);
        if (!control.flips.isEmpty()) {
            QWidget *flipped = this->control(control.flips);
            // Uses clicked, which setChecked in code does not emit. The state is inverted, not
            // derived from the tick: a control that starts enabled is disabled by the first click
            // and enabled by the second.
            connect(qobject_cast<QCheckBox *>(widget), &QCheckBox::clicked, flipped,
                    [flipped] { flipped->setEnabled(!flipped->isEnabled()); });
        }
    }
}

void TTagDialog::connectBrowse(const Tag::Control &browse, QWidget *button)
{
    auto *target = control<QLineEdit>(browse.target);
    auto *toolButton = qobject_cast<QToolButton *>(button);
    // A chooser takes the place of the file dialog, and the filter then goes unused.
    if (!browse.chooser) {
        DialogKit::browseForFile(toolButton, target, browse.filter);
        return;
    }
    // The edit is the context object, so the connection ends with it. The lambda keeps its own
    // copy of the chooser.
    connect(toolButton, &QToolButton::clicked, target, [this, target, choose = browse.chooser] {
        // A cancelled choice leaves the edit as it was, while an empty path that is returned
        // clears it.
        if (const std::optional<QString> path = choose(this))
            target->setText(*path);
    });
}

Tag::Values TTagDialog::values() const
{
    using Tag::Kind;
    Tag::Values values;
    for (const Tag::Control &control : m_form.controls) {
        switch (control.kind) {
        case Kind::Edit: values.add(control.name, this->control<QLineEdit>(control.name)->text()); break;
        case Kind::Combo: values.add(control.name, this->control<QComboBox>(control.name)->currentText()); break;
        case Kind::Check:
        // QAbstractButton is the common base of check boxes and radio buttons, so one lookup
        // serves both.
        case Kind::Radio: values.add(control.name, this->control<QAbstractButton>(control.name)->isChecked()); break;
        case Kind::Colour:
            values.add(control.name, this->control<TColorComboBox>(control.name)->SelectedColor());
            break;
        case Kind::Spin: values.add(control.name, this->control<QSpinBox>(control.name)->value()); break;
        case Kind::Browse: break;
        }
    }
    return values;
}

void TTagDialog::OKBtnClick()
{
    // Form::text would give an empty text for a form without markup; the check keeps that from
    // reaching insertText.
    if (m_form.markup)
        Markup::insertText(m_form.text(values()));
}

void TTagDialog::FormShow()
{
    // Font fixing is all the base handler does, so nothing else is lost when a form turns it off.
    if (m_form.fixesFontsOnShow)
        TOKBottomDlg::FormShow();
}

#include "moc_TagDialog.cpp"
