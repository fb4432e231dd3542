/*
 * Checks that a click on TLinkLabel opens the protocol and the link joined into one address. The
 * tests send mouse events or call Click() and then read the attempts from script().openedUrls.
 * They also fix the order, with clicked handlers running before the opening, and that a failed
 * opening stays silent.
 */
#include "support/TestSupport.h"

#include "components/LinkLabel.h"

class tst_LinkLabel : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void clickOpensProtocolAndLink_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("linkTo");
        QTest::addColumn<QString>("opened");

        QTest::newRow("mail") << "mailto:"
                              << "matti.meikalainen@example.fi"
                              << "mailto:matti.meikalainen@example.fi";
        QTest::newRow("web") << "http://"
                             << "www.example.fi/sivut/index.htm"
                             << "http://www.example.fi/sivut/index.htm";
        QTest::newRow("no protocol, full address") << ""
                                                   << "https://example.fi/"
                                                   << "https://example.fi/";
        QTest::newRow("no protocol, bare host") << ""
                                                << "www.example.fi"
                                                << "http://www.example.fi";
    }

    void clickOpensProtocolAndLink()
    {
        QFETCH(QString, protocol);
        QFETCH(QString, linkTo);
        QFETCH(QString, opened);

        TLinkLabel label;
        label.setText(QStringLiteral("Kotisivu"));
        label.resize(120, 20);
        label.setProtocol(protocol);
        label.setLinkTo(linkTo);
        // -1 stands for "the handler never ran", so the check for 0 proves both that it ran and
        // that nothing had been opened by then.
        qsizetype openedBeforeHandler = -1;
        connect(&label, &TLinkLabel::clicked, &label,
                [&openedBeforeHandler, this] { openedBeforeHandler = script().openedUrls.size(); });

        // Without a position, the click lands in the middle of the label, which is why the label
        // is given a size first.
        QTest::mouseClick(&label, Qt::LeftButton);

        QCOMPARE(openedBeforeHandler, 0); // the form's own click handler runs first
        QCOMPARE(script().openedUrls.size(), 1);
        QCOMPARE(script().openedUrls[0].toString(), opened);
    }

    void failedOpenIsNotReportedAndDragOffOpensNothing()
    {
        TLinkLabel label;
        label.resize(120, 20);
        label.setProtocol(QStringLiteral("mailto:"));
        label.setLinkTo(QStringLiteral("a@example.fi"));
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));

        // Released outside the label: no click.
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
        // The label is 120 wide, so x = 500 lies well outside it although the press was inside.
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(500, 10));
        QVERIFY(script().openedUrls.isEmpty());

        // No program for the link: no message box (one would fail the test).
        script().shellOpenSucceeds = false;
        label.Click();
        // The list counts attempts, so the failed one is in it; it was empty up to here.
        QCOMPARE(script().openedUrls.size(), 1);
    }
};

KELMIKO_TEST_MAIN(tst_LinkLabel)
#include "tst_linklabel.moc"
