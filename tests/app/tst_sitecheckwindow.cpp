/*
 * Tests the window that lists a site's problems, from the main window's menu item to opening the
 * page at the reported line. Each test writes a small site with a known broken link, builds the
 * forms itself and reads the rows of the frmTarkistus window. The last test skips the window and
 * calls the check by name through the meta-object system, the way the publishing wizard does.
 */
#include "support/DocumentFiles.h"
#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "app/tarkistus.h"
#include "editor/TDocumentWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using TestSupport::writeBytes;

namespace {

// A page long enough to go into its editor in many pieces, with a broken
// link far down and a MARQUEE near the top.
QByteArray longPage(int brokenLinkLine)
{
    QByteArray page = "<HTML><BODY>\n<MARQUEE>Tervetuloa</MARQUEE>\n";
    for (int line = 3; line < brokenLinkLine; ++line)
        page += "<P>Kappale " + QByteArray::number(line) + "</P>\n";
    page += "<A HREF=\"ei-ole.htm\">rikki</A>\n</BODY></HTML>\n";
    return page;
}

// The columns are the page, the line counted from 1 and the problem.
QStringList rowTexts(const QTreeWidgetItem *row)
{
    return {row->text(0), row->text(1), row->text(2)};
}

} // namespace

class tst_SiteCheckWindow : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void menuItemListsThePanelFolderAndDoubleClickOpensThePageAtTheLine()
    {
        QTemporaryDir site;
        writeBytes(site.filePath("sivu.htm"), longPage(1500));
        TestSupport::RunForms forms;
        TMainForm &w = forms.window();
        w.SetPanelFolder(site.path());
        // Pieces this small leave line 1500 out of the editor when the page opens.
        const TestSupport::SmallPieces smallPieces(256);

        w.Action(QStringLiteral("mnuTarkistaSivusto"))->trigger();

        // The clicks below go to coordinates, so the window has to be on screen and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(frmTarkistus));
        QTreeWidget *list = frmTarkistus->lbTulokset;
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(rowTexts(list->topLevelItem(0)),
                 QStringList({"sivu.htm", "1500", "Kohdetta ei löydy: ei-ole.htm"}));

        // The rectangle is in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the tree widget.
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        // As the window system delivers it: a click, then the double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());

        // The page need not be open the moment the double-click returns, so this waits for an
        // active document.
        QTRY_VERIFY(w.ActiveDocument());
        TDocumentWindow *page = w.ActiveDocument();
        QCOMPARE(page->Caption(), site.filePath("sivu.htm"));
        QCOMPARE(page->RichEdit1->caretLine() + 1, 1500);
        QCOMPARE(page->RichEdit1->caretPosition(), page->RichEdit1->lineStart(1500 - 1));
    }

    void strictBoxAddsWhatHtml401DoesNotKnowOnTheNextCheck()
    {
        QTemporaryDir site;
        writeBytes(site.filePath("sivu.htm"), longPage(5));
        TestSupport::RunForms forms;
        forms.window().SetPanelFolder(site.path());
        forms.window().Action(QStringLiteral("mnuTarkistaSivusto"))->trigger();
        QCOMPARE(frmTarkistus->lbTulokset->topLevelItemCount(), 1);

        frmTarkistus->cbTiukka->setChecked(true);
        QTest::mouseClick(frmTarkistus->btnTarkista, Qt::LeftButton);

        QCOMPARE(frmTarkistus->lbTulokset->topLevelItemCount(), 2);
        QCOMPARE(rowTexts(frmTarkistus->lbTulokset->topLevelItem(0)),
                 QStringList({"sivu.htm", "2", "HTML 4.01 Transitional ei tunne elementtiä MARQUEE"}));
    }

    void helpButtonShowsTheCheckTopic()
    {
        TestSupport::RunForms forms(false);

        QTest::mouseClick(frmTarkistus->HelpBtn, Qt::LeftButton);

        QCOMPARE(script().helpRequests.size(), 1);
        QCOMPARE(script().helpRequests[0].context, TfrmTarkistus::HelpTopic);
        // The topic must also exist as a file, or the right number would still lead to an empty
        // help window.
        QVERIFY2(QFileInfo::exists(script().helpRequests[0].topicPath), qPrintable(script().helpRequests[0].topicPath));
    }

    // What the publishing wizard asks by name; it links nothing of the program.
    void checkSiteAnswersTheMetaCall()
    {
        QTemporaryDir site;
        writeBytes(site.filePath("sivu.htm"), "<A HREF=\"x.htm\">x</A>\n<A HREF=\"http://example.com/\">y</A>");
        TestSupport::RunForms forms(false);

        QStringList lines;
        // The name and the types are matched at run time, so renaming CheckSite or changing its
        // argument or return type still compiles and fails only here.
        QVERIFY(QMetaObject::invokeMethod(&forms.window(), "CheckSite", Q_RETURN_ARG(QStringList, lines),
                                          Q_ARG(QString, site.path())));
        // The link to another server is left out, as in the command-line check, and the page is
        // named relative to the folder.
        QCOMPARE(lines, QStringList{"sivu.htm:1: Kohdetta ei löydy: x.htm"});

        // A folder that does not exist gives one line and not an empty list, which would read as a
        // clean site. Its line number is 0, since no page was read.
        QVERIFY(QMetaObject::invokeMethod(&forms.window(), "CheckSite", Q_RETURN_ARG(QStringList, lines),
                                          Q_ARG(QString, site.filePath("ei-ole"))));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(site.filePath("ei-ole") + ":0: "), qPrintable(lines.first()));
    }
};

KELMIKO_TEST_MAIN(tst_SiteCheckWindow)
#include "tst_sitecheckwindow.moc"
