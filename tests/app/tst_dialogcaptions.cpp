#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "platform/CaptionRoom.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

// A window manager cuts a caption that does not fit the title bar beside the
// window's icon and buttons: every dialog of the run is wide enough for its
// caption in full.
class tst_DialogCaptions : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // The room counts more than the caption: the icon and three buttons.
    void roomHoldsTheCaptionAndTheTitleBarButtons()
    {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const QFontMetrics metrics(font);
        const QString caption = QStringLiteral("Tallennus Muoto");
        QVERIFY(CaptionRoom::widthFor(caption) >= metrics.horizontalAdvance(caption) + 4 * metrics.height());
        QVERIFY(CaptionRoom::widthFor(caption + caption) > CaptionRoom::widthFor(caption));
    }

    void everyDialogOfTheRunHasRoomForItsCaption()
    {
        TestSupport::RunForms forms;
        // What a show handler tells (no projects, no templates) is not the point here.
        Dialogs::handlers().messageBox = [](const QString &, const QString &, QMessageBox::Icon,
                                            QMessageBox::StandardButtons) { return QMessageBox::Ok; };
        const QList<QDialog *> dialogs = forms.window().findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
        QVERIFY(dialogs.size() >= 39); // the 37 dialogs made at start-up, the find and replace dialogs
        QStringList narrow;
        for (QDialog *dialog : dialogs) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            const int needed = CaptionRoom::widthFor(dialog->windowTitle());
            if (dialog->width() < needed)
                narrow << QStringLiteral("%1 \"%2\": %3 < %4")
                              .arg(dialog->objectName(), dialog->windowTitle())
                              .arg(dialog->width())
                              .arg(needed);
            dialog->hide();
        }
        QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(QStringLiteral("\n"))));
    }

    // The box itself, shown for real and closed once it is on the screen.
    void messageBoxHasRoomForItsCaption()
    {
        Dialogs::handlers().messageBox = nullptr;
        int width = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
                width = box->width();
                box->done(QMessageBox::Ok);
            }
        });
        closer.start(10);
        const QString caption = QStringLiteral("Tekstin Korvaus");
        Dialogs::messageBox(QStringLiteral("Tekstin haku lopetettu.\r\n2 muutosta suoritettu."), caption,
                            QMessageBox::NoIcon, QMessageBox::Ok);
        QVERIFY(width >= CaptionRoom::widthFor(caption));
    }
};

KELMIKO_TEST_MAIN(tst_DialogCaptions)
#include "tst_dialogcaptions.moc"
