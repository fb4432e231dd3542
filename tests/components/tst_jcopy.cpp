/*
 * Runs TJCopy's copy, move, delete and rename commands on real files below the test home folder.
 * The tests that run a command work on the small tree init() lays out, go through run(), and then
 * read the disk back with readFile() and namesIn(), so they judge the files themselves as well as
 * the returned result. Questions and error messages are announced through
 * script().expectMessage(), which has to happen before the command that raises them. Failing
 * commands are checked for what they leave untouched as much as for their false result.
 */
#include "support/TestSupport.h"

#include "components/JCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Every byte value, so that a copy that changes anything shows.
QByteArray everyByte()
{
    QByteArray bytes;
    // The counter is an int because a char cannot reach 256, and the loop would never end. The
    // first byte is a null, so a copy that treats the content as a C string would come out empty.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    // The tail adds a CR LF pair, a lone LF and letters beyond ASCII, so line-end conversion or
    // re-encoding shows up too.
    return bytes + QByteArray("\r\n<P>Hyvää päivää</P>\n");
}

// A failed open is recorded as a test failure, but QVERIFY2 by default returns only from this
// helper, so the calling test carries on. The content is flushed when `file` goes out of scope at
// the end.
void writeFile(const QString &path, const QByteArray &content)
{
    // QFile does not create folders, so the parents are made first; mkpath also succeeds when they
    // already exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// The marker keeps a missing file apart from an empty one: a comparison with empty content fails
// instead of passing by accident.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden entries are included so that leftovers with a leading dot are seen. The list is sorted by
// name, so expected lists must be written in that order. A missing folder gives an empty list, the
// same as an empty folder.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The variable is read at each call, so the path follows a test that changes it.
QString trashFiles()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files";
}

} // namespace

class tst_JCopy : public TestSupport::TestCase
{
    Q_OBJECT

    QString site; // a small site: two pages, a picture, and a folder with a page

    // Builds a new TJCopy for each call, so no property set for one command reaches the next. With
    // the defaults, `to` stays empty, as for a delete, and folders matched by a wildcard are not
    // taken.
    bool run(TFileCmd command, const QString &from, const QString &to = QString(), bool recurse = false)
    {
        TJCopy copy;
        copy.FileCommand = command;
        copy.FileNameFrom = from;
        copy.FileNameTo = to;
        copy.Recurse = recurse;
        return copy.Execute();
    }

private slots:
    // Qt Test calls this before each test function and each data row, so a row that moves or
    // deletes files does not rob the next one. It hides the base class's init(), which therefore
    // has to be called by name or its setup is skipped.
    void init()
    {
        TestCase::init();
        site = TestSupport::homeFolder() + "/sivusto";
        writeFile(site + "/index.htm", everyByte());
        writeFile(site + "/sivu.htm", "<HTML></HTML>");
        writeFile(site + "/kuva.gif", "GIF89a");
        // The folder's name ends in .htm on purpose: "*.htm" matches it just as it matches the two
        // pages, so Recurse alone decides whether it is taken.
        writeFile(site + "/osa.htm/alasivu.htm", "<P>alasivu</P>");
    }

    void defaultsAreACopyOfFilesOnly()
    {
        const TJCopy copy;
        QCOMPARE(copy.FileCommand, cmCopy);
        QVERIFY(copy.FileNameFrom.isEmpty());
        QVERIFY(copy.FileNameTo.isEmpty());
        QVERIFY(!copy.Recurse);
    }

    void copiesAFileByteForByte()
    {
        // The folder "varmuus" does not exist yet, so this copy has to create it. The later copies
        // in this test rely on it being there, since an existing folder as target means "put it
        // inside".
        const QString target = TestSupport::homeFolder() + "/varmuus/etusivu.htm";
        QVERIFY(run(cmCopy, site + "/index.htm", target));
        QCOMPARE(readFile(target), everyByte());
        QCOMPARE(readFile(site + "/index.htm"), everyByte());

        // Into an existing folder, under its own name; a folder with all it holds.
        QVERIFY(run(cmCopy, site + "/sivu.htm", TestSupport::homeFolder() + "/varmuus"));
        QCOMPARE(readFile(TestSupport::homeFolder() + "/varmuus/sivu.htm"), QByteArray("<HTML></HTML>"));
        // Recurse is false here, yet the folder goes with its content: the flag matters for
        // wildcard matches, not for a folder named outright. The trailing slash must not lose the
        // name "osa.htm".
        QVERIFY(run(cmCopy, site + "/osa.htm/", TestSupport::homeFolder() + "/varmuus"));
        QCOMPARE(readFile(TestSupport::homeFolder() + "/varmuus/osa.htm/alasivu.htm"), QByteArray("<P>alasivu</P>"));
    }

    // `arrived` is what the target folder holds afterwards, `left` what remains in the site.
    // kuva.gif matches no "*.htm" and so stays behind in all rows.
    void wildcardTakesFoldersOnlyWithRecurse_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("recurse");
        QTest::addColumn<QStringList>("arrived");
        QTest::addColumn<QStringList>("left");

        const QStringList all{"index.htm", "kuva.gif", "osa.htm", "sivu.htm"};
        QTest::newRow("copy, files only") << int(cmCopy) << false << QStringList{"index.htm", "sivu.htm"} << all;
        QTest::newRow("copy, recurse") << int(cmCopy) << true << QStringList{"index.htm", "osa.htm", "sivu.htm"} << all;
        QTest::newRow("move, files only")
            << int(cmMove) << false << QStringList{"index.htm", "sivu.htm"} << QStringList{"kuva.gif", "osa.htm"};
        QTest::newRow("move, recurse") << int(cmMove) << true << QStringList{"index.htm", "osa.htm", "sivu.htm"}
                                       << QStringList{"kuva.gif"};
    }

    void wildcardTakesFoldersOnlyWithRecurse()
    {
        QFETCH(int, command);
        QFETCH(bool, recurse);
        QFETCH(QStringList, arrived);
        QFETCH(QStringList, left);

        const QString target = TestSupport::homeFolder() + "/uusi";
        // The target does not exist beforehand; with a wildcard source it must become a folder,
        // not a file named "uusi".
        QVERIFY(run(TFileCmd(command), site + "/*.htm", target, recurse));

        QCOMPARE(namesIn(target), arrived);
        QCOMPARE(namesIn(site), left);
        QCOMPARE(readFile(target + "/index.htm"), everyByte());
        if (recurse)
            QCOMPARE(readFile(target + "/osa.htm/alasivu.htm"), QByteArray("<P>alasivu</P>"));
    }

    // One confirmation covers all files the wildcard matches. Recurse is off, so "osa.htm" stays
    // although its name matches.
    void deleteGoesToTheTrash()
    {
        script().expectMessage("Vahvista", QMessageBox::Yes);
        QVERIFY(run(cmDelete, site + "/*.htm"));

        QCOMPARE(namesIn(site), QStringList({"kuva.gif", "osa.htm"}));
        QCOMPARE(namesIn(trashFiles()), QStringList({"index.htm", "sivu.htm"}));
        QCOMPARE(readFile(trashFiles() + "/index.htm"), everyByte());
        // Would catch a delete that moved the file to a relative path, which lands in the working
        // folder.
        QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/index.htm"));

        // Saying no deletes nothing.
        script().expectMessage("Vahvista", QMessageBox::No);
        // Refusing the delete makes the command return false, unlike a No to the replace question,
        // which still returns true in replacingAskesFirst().
        QVERIFY(!run(cmDelete, site + "/kuva.gif"));
        QVERIFY(QFileInfo::exists(site + "/kuva.gif"));
    }

    void aTrashThatCannotBeMadeDeletesNothing()
    {
        // The data folder would have to be made below a plain file.
        writeFile(TestSupport::homeFolder() + "/tiedosto", "x");
        qputenv("XDG_DATA_HOME", (TestSupport::homeFolder() + "/tiedosto/share").toLocal8Bit());
        const QString work = TestSupport::homeFolder() + "/tyokansio";
        QDir().mkpath(work);
        // The working folder is new and empty, so anything written through a relative path would
        // be listed by the last check.
        QDir::setCurrent(work);

        script().expectMessage("Vahvista", QMessageBox::Yes);
        script().expectMessage("Virhe!");
        QVERIFY(!run(cmDelete, site + "/sivu.htm"));

        QCOMPARE(readFile(site + "/sivu.htm"), QByteArray("<HTML></HTML>"));
        QVERIFY(script().messages.last().text.contains("sivu.htm"));
        // Nothing was filed under the working folder, not even for a moment.
        QCOMPARE(namesIn(work), QStringList());
    }

    void nothingToWorkOnIsAnError_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");

        QTest::newRow("copy, wildcard matches nothing") << int(cmCopy) << "/*.asp"
                                                        << "/kopio";
        QTest::newRow("move, wildcard matches nothing") << int(cmMove) << "/*.asp"
                                                        << "/kopio";
        QTest::newRow("delete, wildcard matches nothing") << int(cmDelete) << "/*.asp"
                                                          << "";
        // "/osa*" matches just the folder "osa.htm"; without Recurse it is not taken, so the
        // result is the same error as for no match at all.
        QTest::newRow("delete, only a folder matches without recurse") << int(cmDelete) << "/osa*"
                                                                       << "";
        QTest::newRow("copy, missing file") << int(cmCopy) << "/puuttuu.htm"
                                            << "/kopio";
        QTest::newRow("copy, no target") << int(cmCopy) << "/sivu.htm"
                                         << "";
        // Must end in an error, not in the question about replacing an existing file.
        QTest::newRow("copy onto itself") << int(cmCopy) << "/sivu.htm"
                                          << "/sivu.htm";
        // Copying a folder below itself would keep finding its own new copy as further content, so
        // it has to be refused before "sisalla" is made.
        QTest::newRow("folder into itself") << int(cmCopy) << "/osa.htm"
                                            << "/osa.htm/sisalla";
        // A single new name cannot serve several matched files.
        QTest::newRow("rename, wildcard") << int(cmRename) << "/*.htm"
                                          << "uusi.htm";
        // Rename refuses an existing name outright, where copy and move ask whether to replace it.
        QTest::newRow("rename onto an existing file") << int(cmRename) << "/sivu.htm"
                                                      << "index.htm";
    }

    void nothingToWorkOnIsAnError()
    {
        QFETCH(int, command);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QStringList before = namesIn(site);
        // Only targets with a leading slash are placed below the site. "index.htm" is passed as a
        // bare name, and an empty string stays empty, which is how the "no target" row reaches the
        // command.
        const QString target = to.startsWith('/') ? site + to : to;

        // The error is the only message announced, also for the delete rows: with nothing to
        // delete, no confirmation may be asked first.
        script().expectMessage("Virhe!");
        QVERIFY(!run(TFileCmd(command), site + from, target));

        QCOMPARE(namesIn(site), before);
        QCOMPARE(readFile(site + "/index.htm"), everyByte());
        QCOMPARE(readFile(site + "/sivu.htm"), QByteArray("<HTML></HTML>"));
        QVERIFY(!QFileInfo::exists(site + "/kopio"));
        // Checked on its own because namesIn() lists one level and would not see a folder made
        // inside "osa.htm".
        QVERIFY(!QFileInfo::exists(site + "/osa.htm/sisalla"));
    }

    // No skips the file and still counts as success; Cancel stops the command and makes it return
    // false.
    void replacingAskesFirst_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("replaced");

        QTest::newRow("copy, yes") << int(cmCopy) << int(QMessageBox::Yes) << true << true;
        QTest::newRow("copy, no") << int(cmCopy) << int(QMessageBox::No) << true << false;
        QTest::newRow("copy, cancel") << int(cmCopy) << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("move, yes") << int(cmMove) << int(QMessageBox::Yes) << true << true;
        QTest::newRow("move, no") << int(cmMove) << int(QMessageBox::No) << true << false;
    }

    void replacingAskesFirst()
    {
        QFETCH(int, command);
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(bool, replaced);
        const QString target = TestSupport::homeFolder() + "/vanha.htm";
        writeFile(target, "vanha");

        script().expectMessage("Vahvista", QMessageBox::StandardButton(answer));
        QCOMPARE(run(TFileCmd(command), site + "/index.htm", target), result);

        QCOMPARE(readFile(target), replaced ? everyByte() : QByteArray("vanha"));
        // A move may remove its source only after the target was really replaced. For "move, no"
        // the result is true, but `replaced` is false, so index.htm must still exist.
        const bool sourceGone = command == cmMove && replaced;
        QCOMPARE(QFileInfo::exists(site + "/index.htm"), !sourceGone);
        QCOMPARE(namesIn(TestSupport::homeFolder()).filter("vanha").size(), 1); // no temporary left behind
    }

    void yesToAllAnswersTheRest()
    {
        const QString target = TestSupport::homeFolder() + "/kohde";
        writeFile(target + "/index.htm", "vanha");
        writeFile(target + "/sivu.htm", "vanha");

        // Both targets exist, but one question is announced: the answer given for the first file
        // has to hold for the second.
        script().expectMessage("Vahvista", QMessageBox::YesToAll);
        QVERIFY(run(cmCopy, site + "/*.htm", target));

        QCOMPARE(readFile(target + "/index.htm"), everyByte());
        QCOMPARE(readFile(target + "/sivu.htm"), QByteArray("<HTML></HTML>"));
    }

    void renamesInPlace()
    {
        // A bare new name is taken relative to the source's own folder, not the working folder.
        QVERIFY(run(cmRename, site + "/sivu.htm", "toinen.htm"));
        QCOMPARE(readFile(site + "/toinen.htm"), QByteArray("<HTML></HTML>"));
        QVERIFY(!QFileInfo::exists(site + "/sivu.htm"));

        // A full path is accepted as the new name too, and the source folder may end in a slash.
        QVERIFY(run(cmRename, site + "/osa.htm/", site + "/osa2"));
        QCOMPARE(readFile(site + "/osa2/alasivu.htm"), QByteArray("<P>alasivu</P>"));
    }

    void namesOfAnyLength()
    {
        // A 240-byte name (room left for the trash's ".trashinfo") in folders that make the path far longer than the
        // old 130-character buffer or the 260 characters of MAX_PATH.
        const QString name = QString(236, QLatin1Char('a')) + ".htm";
        QString folder = TestSupport::homeFolder();
        // Adds three folder levels of 120 letters each: b, c and d.
        for (int i = 0; i < 3; ++i)
            folder += '/' + QString(120, QLatin1Char('b' + i));
        const QString longFile = folder + '/' + name;
        // Holds whatever the home folder is: 3 x 121 for the folders, 1 for the slash and 240 for
        // the name already make 604.
        QVERIFY(longFile.size() > 600);

        QVERIFY(run(cmCopy, site + "/index.htm", longFile));
        QCOMPARE(readFile(longFile), everyByte());
        // The target gets a new name ending in ".html", so nothing is replaced and no question
        // comes up. The rename then restores the first name, which the delete below needs.
        QVERIFY(run(cmMove, longFile, longFile + "l"));
        QVERIFY(run(cmRename, longFile + "l", name));
        QCOMPARE(readFile(longFile), everyByte());
        script().expectMessage("Vahvista", QMessageBox::Yes);
        QVERIFY(run(cmDelete, longFile));
        QVERIFY(!QFileInfo::exists(longFile));
    }
};

KELMIKO_TEST_MAIN(tst_JCopy)
#include "tst_jcopy.moc"
