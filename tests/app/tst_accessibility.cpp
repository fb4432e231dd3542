#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/Main.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>

namespace {

// A control the user reaches with the keyboard or the mouse. The parts of a
// drop-down or spin box (its edit, its list) speak through the control.
bool isInteractive(const QWidget *widget)
{
    // A control that hands its focus on (a page control to its tabs) is
    // reached as the one it hands it to.
    if (widget->isWindow() || widget->focusPolicy() == Qt::NoFocus || widget->focusProxy())
        return false;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up))
            return false;
    }
    return true;
}

// What a screen reader announces for the control: its name, or on Linux for
// a drop-down, whose name is its value, the label that labels it.
QString announcedName(QWidget *widget)
{
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(widget);
    if (!control)
        return {};
    QString name = control->text(QAccessible::Name).trimmed();
    for (const auto &[label, relation] : control->relations(QAccessible::Label)) {
        if (name.isEmpty())
            name = label->text(QAccessible::Name).trimmed();
    }
    return name;
}

QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 %2 in %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             widget->window()->objectName());
}

} // namespace

class AccessibilityTest : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Later windows are held to it too: anything created at start-up counts.
    void everyControlOfTheStartUpWindowsHasAName()
    {
        TestSupport::RunForms forms;
        TMainForm &w = forms.window();
        const QList<QDialog *> dialogs = w.findChildren<QDialog *>();
        QVERIFY(dialogs.size() >= 30);
        // As each is before it is first shown: the names a screen reader gets.
        for (QDialog *dialog : dialogs)
            dialog->ensurePolished();
        QStringList unnamed;
        int controls = 0;
        for (QWidget *widget : w.findChildren<QWidget *>()) {
            if (!isInteractive(widget))
                continue;
            ++controls;
            if (announcedName(widget).isEmpty())
                unnamed << describe(widget);
        }
        QVERIFY(controls > 300);
        QVERIFY2(
            unnamed.isEmpty(),
            qPrintable(QStringLiteral("%1 without a name:\n").arg(unnamed.size()) + unnamed.join(QLatin1Char('\n'))));
    }

    void documentWindowsOfBothKindsNameTheirControls()
    {
        TestSupport::RunForms forms;
        TMainForm &w = forms.window();
        for (const bool colouring : {false, true}) {
            DocumentKindFlag = colouring;
            w.CreateMDIChild(QStringLiteral("Nimetön tiedosto"));
        }
        QStringList unnamed;
        for (QWidget *widget : w.mdiArea->findChildren<QWidget *>()) {
            if (isInteractive(widget) && announcedName(widget).isEmpty())
                unnamed << describe(widget);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    void toolbarButtonsAreNamedByTheirHints()
    {
        TestSupport::RunForms forms;
        QWidget *save = forms.window().findChild<QWidget *>("btnSave");
        QCOMPARE(announcedName(save), QString("Tallenna aktiivinen dokumentti"));
    }
};

KELMIKO_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
