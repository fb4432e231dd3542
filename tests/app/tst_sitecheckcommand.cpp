/*
 * Starts the real program as a separate process with --check-site and compares its exit code,
 * standard output and standard error. The three outcomes are kept apart by exit code: 0 for a
 * clean site, 1 for problems found, 2 for a wrong command line. Findings belong on standard output
 * and complaints about the command line on standard error, so scripts can read one without the
 * other. runProgram() does the starting and collects everything into a Run.
 */
#include "support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Run
{
    // Stays -1 when the program could not be started, crashed or ran out of time, which matches
    // none of the codes the tests expect.
    int exitCode = -1;
    QStringList out;
    QString err;
};

// The program as a script starts it: with a display that answers nobody,
// so anything that needed one would fail.
Run runProgram(const QStringList &arguments, const QString &workingFolder)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform and display settings of the test run itself must not reach the program, or it
    // might find a working display and hide a need for one.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(workingFolder);
    program.start(QStringLiteral(KELMIKO_PROGRAM), arguments);
    Run run;
    // A program that hangs is given a minute, then treated like a crash; the QProcess destructor
    // ends it on return.
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = program.exitCode();
    // The last line ends in a newline, which would leave an empty piece after it. Skipping empty
    // parts also turns no output into an empty list and not a list with one empty string.
    run.out = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

} // namespace

class tst_SiteCheckCommand : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Every problem of the fixture site, named as the folder was given;
    // outside links are no problems and stay out.
    void problemsPrintedAndExitOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");

        const QStringList problems{
            "sitecheck/ankkuri.htm:2: Ankkuria \"kolmas\" ei ole sivulla sivu.htm",
            "sitecheck/kirjainkoko.htm:2: Kohde löytyy vain eri kirjainkoolla: Kuvat/Kuva.GIF, oikea kirjoitusasu on "
            "kuvat/kuva.gif",
            "sitecheck/koneen.htm:2: Polku toimii vain tällä koneella: file:///home/kayttaja/sivut/kuva.gif",
            "sitecheck/koneen.htm:3: Polku toimii vain tällä koneella: C:\\sivut\\kuva.gif",
            "sitecheck/koneen.htm:4: Polku toimii vain tällä koneella: kuvat\\kuva.gif",
            "sitecheck/koneen.htm:5: Polku toimii vain tällä koneella: /home/kayttaja/sivut/kuvat/kuva.gif",
            "sitecheck/koneen.htm:6: Polku johtaa sivuston kansion ulkopuolelle: ../muu-sivusto/sivu.htm",
            "sitecheck/merkisto.htm:2: Sivu ilmoittaa merkistökseen iso-8859-1, mutta se on tallennettu UTF-8:na",
            "sitecheck/merkisto8.htm:2: Sivu ilmoittaa merkistökseen utf-8, mutta se on tallennettu Windows-1252:na",
            "sitecheck/puuttuva.htm:2: Kohdetta ei löydy: ei-ole.htm",
        };
        QStringList strict = problems;
        // The expected lines are in file name order: index.htm falls between ankkuri.htm and
        // kirjainkoko.htm, hence position 1, and tiukka.htm comes after puuttuva.htm, hence the
        // end.
        strict.insert(1, "sitecheck/index.htm:10: HTML 4.01 ei tunne määritettä LOWSRC (elementissä IMG)");
        strict.append({"sitecheck/tiukka.htm:1: HTML 4.01 ei tunne määritettä BGPROPERTIES (elementissä BODY)",
                       "sitecheck/tiukka.htm:2: HTML 4.01 Transitional ei tunne elementtiä MARQUEE"});

        QTest::newRow("default") << QStringList{"--check-site", "sitecheck"} << problems;
        QTest::newRow("strict") << QStringList{"--check-site", "--strict", "sitecheck"} << strict;
    }

    void problemsPrintedAndExitOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);

        // The program runs in the test data folder, so the relative name "sitecheck" resolves
        // there and comes back as the prefix of each line.
        const Run run = runProgram(arguments, QStringLiteral(KELMIKO_TEST_DATA_DIR));

        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QString());
    }

    // One link leads to the page itself and the other outside the site; neither counts as a
    // problem, so nothing at all is printed.
    void cleanSiteExitsZeroSilently()
    {
        QTemporaryDir site;
        TestSupport::writeBytes(site.filePath("index.htm"),
                                "<A HREF=\"index.htm\">Koti</A> <A HREF=\"http://x/\">x</A>");

        const Run run = runProgram({"--check-site", site.path()}, site.path());

        QCOMPARE(run.out, QStringList());
        QCOMPARE(run.exitCode, 0);
    }

    void wrongCommandLineExitsTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");

        QTest::newRow("no folder") << QStringList{"--check-site"} << "Käyttö: kelmiko --check-site [--strict] KANSIO\n";
        QTest::newRow("two folders") << QStringList{"--check-site", "a", "b"}
                                     << "Käyttö: kelmiko --check-site [--strict] KANSIO\n";
        QTest::newRow("no such folder") << QStringList{"--check-site", "ei-ole"} << "kelmiko: Kansiota ei-ole ei ole\n";
    }

    void wrongCommandLineExitsTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);

        // Running in an empty folder makes certain that "ei-ole" does not exist. Neither do "a"
        // and "b", yet two folders must bring the usage text: the number of arguments is judged
        // before the folders are.
        QTemporaryDir empty;
        const Run run = runProgram(arguments, empty.path());

        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QStringList());
        QCOMPARE(run.err, error);
    }
};

KELMIKO_TEST_MAIN(tst_SiteCheckCommand)
#include "tst_sitecheckcommand.moc"
