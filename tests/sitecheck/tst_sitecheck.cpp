/*
 * Checks the site checker by running SiteCheck::checkSite on whole folders and comparing its
 * findings as printed lines of page, line number and message. One table goes through a fixed
 * fixture site page by page, and a further test makes sure that site yields nothing else and comes
 * out sorted. A second table builds a small temporary site for each row to show how a single link
 * value is resolved. The last tests cover the filtered output of problemLines and the exception
 * for a missing folder.
 */
#include "support/TestSupport.h"

#include "core/Exceptions.h"
#include "sitecheck/SiteCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using SiteCheck::Finding;
using SiteCheck::FindingKind;

namespace {

// The macro must expand to a string literal, as the folder name is joined to it at compile time.
const QString FixtureSite = QStringLiteral(KELMIKO_TEST_DATA_DIR "/sitecheck");

// Compares the whole path relative to the site, so "index.htm" does not pick up
// "alikansio/index.htm". The order of the findings is kept.
QList<Finding> findingsOf(const QList<Finding> &findings, const QString &page)
{
    QList<Finding> ofPage;
    std::copy_if(findings.cbegin(), findings.cend(), std::back_inserter(ofPage),
                 [&](const Finding &finding) { return finding.file == page; });
    return ofPage;
}

// The kind of a finding is not compared through these lines, so fixtureSite checks it separately.
QStringList linesOf(const QList<Finding> &findings)
{
    QStringList lines;
    for (const Finding &finding : findings)
        lines.append(SiteCheck::findingLine(finding));
    return lines;
}

// Makes the parent folders first, so a row may name a page in a sub-folder that does not exist
// yet.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    TestSupport::writeBytes(path, bytes);
}

} // namespace

class tst_SiteCheck : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // One page of the fixture site for each kind of finding, and clean pages
    // that must give none.
    void fixtureSite_data()
    {
        // Expected lines carry line numbers counted from 1, so adding or removing a line in a
        // fixture page means changing its row here.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("clean page") << "index.htm" << false << QStringList();
        QTest::newRow("clean page in a sub-folder") << "alikansio/index.htm" << false << QStringList();
        QTest::newRow("anchor target") << "sivu.htm" << false << QStringList();
        QTest::newRow("missing target") << "puuttuva.htm" << false
                                        << QStringList{"puuttuva.htm:2: Kohdetta ei löydy: ei-ole.htm"};
        QTest::newRow("other letter case")
            << "kirjainkoko.htm" << false
            << QStringList{"kirjainkoko.htm:2: Kohde löytyy vain eri kirjainkoolla: Kuvat/Kuva.GIF, oikea "
                           "kirjoitusasu on kuvat/kuva.gif"};
        // The third value is relative and would name a picture in the site, but its backslash is
        // enough to report it. The last gets a message of its own because it climbs out of the
        // site's folder.
        QTest::newRow("paths of this machine")
            << "koneen.htm" << false
            << QStringList{
                   "koneen.htm:2: Polku toimii vain tällä koneella: file:///home/kayttaja/sivut/kuva.gif",
                   "koneen.htm:3: Polku toimii vain tällä koneella: C:\\sivut\\kuva.gif",
                   "koneen.htm:4: Polku toimii vain tällä koneella: kuvat\\kuva.gif",
                   "koneen.htm:5: Polku toimii vain tällä koneella: /home/kayttaja/sivut/kuvat/kuva.gif",
                   "koneen.htm:6: Polku johtaa sivuston kansion ulkopuolelle: ../muu-sivusto/sivu.htm",
               };
        QTest::newRow("missing anchor") << "ankkuri.htm" << false
                                        << QStringList{"ankkuri.htm:2: Ankkuria \"kolmas\" ei ole sivulla sivu.htm"};
        QTest::newRow("UTF-8 bytes, other charset declared")
            << "merkisto.htm" << false
            << QStringList{"merkisto.htm:2: Sivu ilmoittaa merkistökseen iso-8859-1, mutta se on tallennettu "
                           "UTF-8:na"};
        QTest::newRow("8-bit bytes, UTF-8 declared")
            << "merkisto8.htm" << false
            << QStringList{"merkisto8.htm:2: Sivu ilmoittaa merkistökseen utf-8, mutta se on tallennettu "
                           "Windows-1252:na"};
        QTest::newRow("outside links") << "ulkoiset.htm" << false
                                       << QStringList{
                                              "ulkoiset.htm:2: Ulkoinen linkki, ei tarkistettu: http://example.com/",
                                              "ulkoiset.htm:3: Ulkoinen linkki, ei tarkistettu: "
                                              "mailto:toimitus@example.com",
                                          };
        // The same page is listed twice, so the two rows differ by the strict option alone.
        QTest::newRow("HTML 3.2 and browsers' own, not asked") << "tiukka.htm" << false << QStringList();
        QTest::newRow("HTML 3.2 and browsers' own, strict")
            << "tiukka.htm" << true
            << QStringList{
                   "tiukka.htm:1: HTML 4.01 ei tunne määritettä BGPROPERTIES (elementissä BODY)",
                   "tiukka.htm:2: HTML 4.01 Transitional ei tunne elementtiä MARQUEE",
               };
        // This page is clean only without strict. That is why it appears among the pages with
        // findings in the next test, which checks strictly.
        QTest::newRow("clean page, strict")
            << "index.htm" << true
            << QStringList{"index.htm:10: HTML 4.01 ei tunne määritettä LOWSRC (elementissä IMG)"};
    }

    void fixtureSite()
    {
        QFETCH(QString, page);
        QFETCH(bool, strict);
        QFETCH(QStringList, expected);

        // The whole site is checked and then narrowed to one page, because links and anchors can
        // be judged only against the other files.
        const QList<Finding> findings = findingsOf(SiteCheck::checkSite(FixtureSite, {strict}), page);

        QCOMPARE(linesOf(findings), expected);
        // One fixture page holds nothing but outside links, and findings on the other pages must
        // be problems. For a clean page the loop has nothing to check.
        const bool outside = page == u"ulkoiset.htm";
        for (const Finding &finding : findings)
            QCOMPARE(finding.kind, outside ? FindingKind::OutsideLink : FindingKind::Problem);
    }

    // Nothing beyond the table: hidden folders stay unread, and the whole
    // list comes sorted by file and line.
    void fixtureSiteHasNoOtherFindings()
    {
        const QStringList pagesWithFindings{"ankkuri.htm",  "index.htm",    "kirjainkoko.htm",
                                            "koneen.htm",   "merkisto.htm", "merkisto8.htm",
                                            "puuttuva.htm", "tiukka.htm",   "ulkoiset.htm"};
        // Strict, so that the pages with findings in that mode alone are included.
        const QList<Finding> findings = SiteCheck::checkSite(FixtureSite, {true});
        QStringList files;
        for (const Finding &finding : findings) {
            // Keeps the first appearance of each file, so the comparison below also checks the
            // order of the files: "merkisto.htm" comes before "merkisto8.htm" because the dot
            // sorts before the digit. A file that came up again later would go unseen here, and
            // the sorting check catches that.
            if (!files.contains(finding.file))
                files.append(finding.file);
        }
        QCOMPARE(files, pagesWithFindings);
        QVERIFY(std::is_sorted(findings.cbegin(), findings.cend(), [](const Finding &a, const Finding &b) {
            return std::tie(a.file, a.line) < std::tie(b.file, b.line);
        }));
    }

    // How a value resolves, each case in a site of its own: kuvat/kuva.gif,
    // alikansio/sivu.htm (with anchor "a") and the page under test.
    void resolution_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("markup");
        QTest::addColumn<QStringList>("expected");

        // There is no sivu.htm at the root of the site, so the link is found only if BASE is
        // applied.
        QTest::newRow("relative BASE in the site")
            << "index.htm" << QByteArray("<BASE HREF=\"alikansio/\">\n<A HREF=\"sivu.htm#a\">") << QStringList();
        QTest::newRow("outside BASE makes relative links outside")
            << "index.htm" << QByteArray("<BASE HREF=\"http://example.com/sivut/\">\n<A HREF=\"sivu.htm\">")
            << QStringList{"index.htm:2: Ulkoinen linkki, ei tarkistettu: http://example.com/sivut/sivu.htm"};
        // The suggested spelling is given from the page's own folder, keeping the "..", so it can
        // be pasted into the page as it stands.
        QTest::newRow("letter case respelled through ..")
            << "alikansio/toinen.htm" << QByteArray("<IMG SRC=\"../KUVAT/kuva.gif\">")
            << QStringList{"alikansio/toinen.htm:1: Kohde löytyy vain eri kirjainkoolla: ../KUVAT/kuva.gif, oikea "
                           "kirjoitusasu on ../kuvat/kuva.gif"};
        // %2E is a dot, and the message shows the decoded name.
        QTest::newRow("percent escapes decoded before the case check")
            << "index.htm" << QByteArray("<IMG SRC=\"kuvat/KUVA%2Egif\">")
            << QStringList{"index.htm:1: Kohde löytyy vain eri kirjainkoolla: kuvat/KUVA.gif, oikea kirjoitusasu "
                           "on kuvat/kuva.gif"};
        QTest::newRow("anchor names keep their letter case")
            << "index.htm" << QByteArray("<A HREF=\"alikansio/sivu.htm#A\">")
            << QStringList{"index.htm:1: Ankkuria \"A\" ei ole sivulla alikansio/sivu.htm"};
        QTest::newRow("lines of CRLF and CR pages as the editor counts them")
            << "index.htm" << QByteArray("<P>\r\n<P>\r<A HREF=\"x.htm\">")
            << QStringList{"index.htm:3: Kohdetta ei löydy: x.htm"};
        QTest::newRow("a value over two lines counts from its start")
            << "index.htm" << QByteArray("<A\nHREF=\"x.htm\n\">")
            << QStringList{"index.htm:2: Kohdetta ei löydy: x.htm"};
        QTest::newRow("server code is not resolved")
            << "index.asp" << QByteArray("<% if x then %><A HREF=\"<%= sivu %>.htm\"><% end if %>") << QStringList();
        // The ".." has nothing to climb from at the root, so the path comes down to
        // kuvat/kuva.gif, which exists.
        QTest::newRow("a site-root path climbing above the root stays in the site, as on a server")
            << "index.htm" << QByteArray("<IMG SRC=\"/../kuvat/kuva.gif\">") << QStringList();
        // The unfinished declaration must neither upset the scan nor cost the finding made before
        // it.
        QTest::newRow("a declaration cut off at the end of the page")
            << "index.htm" << QByteArray("<A HREF=\"x.htm\"><!")
            << QStringList{"index.htm:1: Kohdetta ei löydy: x.htm"};
        // Neither the quote nor the tag is closed, yet the value up to the end of the page still
        // counts.
        QTest::newRow("a tag cut off at the end of the page")
            << "index.htm" << QByteArray("<A HREF=\"x.htm") << QStringList{"index.htm:1: Kohdetta ei löydy: x.htm"};
    }

    void resolution()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, markup);
        QFETCH(QStringList, expected);

        // Deletes its folder when the test function returns, so each row starts with an empty
        // site.
        QTemporaryDir site;
        writeFile(site.filePath("kuvat/kuva.gif"), "GIF89a");
        writeFile(site.filePath("alikansio/sivu.htm"), "<A NAME=\"a\"></A>");
        writeFile(site.filePath(page), markup);

        // The list is not narrowed to the page, so the two helper files must give no findings of
        // their own either.
        QCOMPARE(linesOf(SiteCheck::checkSite(site.path())), expected);
    }

    void problemLinesLeaveOutsideLinksOutAndNameTheFolder()
    {
        const QList<Finding> findings{
            {"a.htm", 3, "Kohdetta ei löydy: b.htm", FindingKind::Problem},
            {"a.htm", 4, "Ulkoinen linkki, ei tarkistettu: http://x/", FindingKind::OutsideLink}};
        // The prefix goes in front of the file name unchanged, so the caller supplies the slash.
        QCOMPARE(SiteCheck::problemLines(findings, "sivut/"), QStringList{"sivut/a.htm:3: Kohdetta ei löydy: b.htm"});
    }

    void missingFolderIsAnError()
    {
        // An exception, because an empty list would read as a site without problems.
        QVERIFY_THROWS_EXCEPTION(EFileError, SiteCheck::checkSite(QStringLiteral("/ei/tällaista/kansiota")));
    }
};

KELMIKO_TEST_MAIN(tst_SiteCheck)
#include "tst_sitecheck.moc"
