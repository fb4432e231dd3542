/*
 * Tests TRegistry against the text file that holds its keys and values: what is read back, what
 * the file then says, and what happens when it is damaged, unreadable, full or written by two
 * processes. A test plants a store with writeStoreText() or writeStoreAsAnotherCopy(), lets a
 * TRegistry act on it, and compares the result through storeText(), storeBytes() or keptAside(). A
 * notice to the user must be announced to the script before the call that raises it. The
 * executable also serves as the second running copy: main() turns to writeAsAnotherCopy() when an
 * environment variable asks for it.
 */
#include "DamagedStores.h"
#include "FileSizeLimit.h"
#include "support/TestSupport.h"

#include "core/Exceptions.h"
#include "core/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSet>

#include <unistd.h>

namespace {
// The leading backslash makes the path absolute; a path without one opens below the key that is
// open. In the file this key is the section [HKEY_CURRENT_USER\software\halmetu\Kelmiko].
const QString SettingsKey = QStringLiteral("\\software\\halmetu\\Kelmiko");

// A store that cannot be opened gives an empty string, so a contains() check on a missing file
// fails like any other mismatch.
QString storeText()
{
    QFile file(TRegistry::storePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Overwrites the store in place and makes its folder first if needed. The QVERIFY leaves only this
// helper, so a caller goes on even when the open failed. The file is flushed and closed on return,
// before a TRegistry can look at it.
void writeStoreText(const QByteArray &text)
{
    QDir().mkpath(QFileInfo(TRegistry::storePath()).absolutePath());
    QFile file(TRegistry::storePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The raw bytes, with no UTF-8 decoding in between, so a comparison notices a change in any byte.
QByteArray storeBytes()
{
    QFile file(TRegistry::storePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists what was moved out of the way beside the store. AllEntries takes folders as well as files,
// because unreadableStore() has a folder set aside.
QFileInfoList keptAside()
{
    return QFileInfo(TRegistry::storePath())
        .dir()
        .entryInfoList({"Kelmiko.reg.broken-*"}, QDir::AllEntries | QDir::System);
}

using DamagedStores::Header;

// A valid store of `count` values of a megabyte each, each on a line the
// reader takes.
QByteArray storeOfLongValues(qint64 count)
{
    // A line with a one-digit number is 1,000,011 bytes long: the million of x, five for the name
    // and six for the quotes, the equals sign and the line break.
    QByteArray text = Header + "\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]\n";
    for (qint64 i = 0; i < count; ++i)
        text += "\"Arvo" + QByteArray::number(i) + "\"=\"" + QByteArray(1000000, 'x') + "\"\n";
    return text;
}

// Replaces the store as another running copy does: a new file renamed into place.
void writeStoreAsAnotherCopy(const QByteArray &text)
{
    QSaveFile file(TRegistry::storePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Only commit() puts the new file in place. A QSaveFile destroyed without it drops what was
    // written, and the old store would stay.
    QVERIFY(file.commit());
}

// Run as a second copy of the program: writes `count` values named
// prefix0, prefix1, ... under the settings key, each in a handler of its own.
int writeAsAnotherCopy(const QString &prefix, int count)
{
    // An exception becomes exit code 1 and a line on stderr, which the parent test forwards to its
    // own output and checks. It must not leave main(), or the process would end by a crash instead
    // of an exit code.
    try {
        for (int i = 0; i < count; ++i) {
            // Made anew in each pass, so every value takes the whole way of opening, writing and
            // closing, and the passes of two processes can fall between each other.
            TRegistry registry;
            registry.OpenKey(SettingsKey, true);
            registry.WriteInteger(prefix + QString::number(i), i);
            registry.CloseKey();
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the one it is named after. Tests here count on finding no store at their start, except for
// what they write themselves.
class tst_Registry : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void storeLivesInXdgConfig()
    {
        QCOMPARE(TRegistry::storePath(), TestSupport::homeFolder() + "/.config/halmetu/Kelmiko.reg");
    }

    void openWithoutCreateOnMissingKeyFails()
    {
        // Looking must leave no trace: neither KeyExists() nor an open without create may bring
        // the file into being.
        TRegistry reg;
        QVERIFY(!reg.KeyExists(SettingsKey));
        QVERIFY(!reg.OpenKey(SettingsKey, false));
        QVERIFY(!QFileInfo::exists(TRegistry::storePath()));
    }

    void valuesRoundTripThroughTheFile()
    {
        {
            // The handler goes out of scope before the second one is made, so the second starts
            // with no open key and has to find it by path.
            TRegistry reg;
            QVERIFY(reg.OpenKey(SettingsKey, true));
            // The quotes, the backslash and the line break all mean something in a store of quoted
            // strings on lines of their own, so they survive only if the writer escapes them and
            // the reader undoes it. The ä checks the character encoding.
            reg.WriteString("Fontti", "Courier \"New\"\\ä\nrivi");
            reg.WriteInteger("Top", -42);
            reg.WriteBool("msie", true);
            reg.CloseKey();
        }
        TRegistry reg;
        QVERIFY(reg.KeyExists(SettingsKey));
        QVERIFY(reg.OpenKey(SettingsKey, false));
        QCOMPARE(reg.ReadString("Fontti"), QString("Courier \"New\"\\ä\nrivi"));
        QCOMPARE(reg.ReadInteger("Top"), -42);
        QCOMPARE(reg.ReadBool("msie"), true);
        QCOMPARE(reg.GetValueNames(), QStringList({"Fontti", "Top", "msie"}));
        // A negative number is stored as its 32-bit two's complement in eight hex digits:
        // 4294967296 - 42 = 4294967254, which is ffffffd6.
        QVERIFY(storeText().contains("\"Top\"=dword:ffffffd6"));
    }

    void namesIgnoreCaseAndKeepTheirCase()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey("\\Software\\Halmetu\\Kelmiko\\Temps", true));
        // The second write finds the first value despite its different case. One value is left,
        // with the name from the first write and the data from the second.
        reg.WriteString("Etusivu", "/a.htm");
        reg.WriteString("ETUSIVU", "/b.htm");
        reg.CloseKey();
        QVERIFY(reg.KeyExists("\\SOFTWARE\\halmetu\\kelmiko\\temps"));
        QVERIFY(reg.OpenKey("\\software\\halmetu\\kelmiko\\TEMPS", false));
        QCOMPARE(reg.GetValueNames(), QStringList({"Etusivu"}));
        QVERIFY(reg.ValueExists("etusivu"));
        QCOMPARE(reg.ReadString("eTuSiVu"), QString("/b.htm"));
        reg.CloseKey();
        QVERIFY(reg.OpenKey("\\software\\halmetu", false));
        QCOMPARE(reg.GetKeyNames(), QStringList({"Kelmiko"}));
    }

    void emptyKeyExistsAndListsSubKeys()
    {
        TRegistry reg;
        // Only the two lowest keys are created. Projekti is never made by itself, yet it opens
        // below without create, because it is part of their paths.
        QVERIFY(reg.CreateKey(SettingsKey + "\\Projekti\\Koti"));
        QVERIFY(reg.CreateKey(SettingsKey + "\\Projekti\\Työ"));
        QVERIFY(reg.KeyExists(SettingsKey + "\\Projekti\\Koti"));
        QVERIFY(reg.OpenKey(SettingsKey + "\\Projekti", false));
        QCOMPARE(reg.GetKeyNames(), QStringList({"Koti", "Työ"}));
        QVERIFY(reg.GetValueNames().isEmpty());
        // A relative path opens below the open key.
        QVERIFY(reg.OpenKey("Koti", false));
        // The path comes back without the leading backslash, and the relative open has added Koti
        // to the key that was open.
        QCOMPARE(reg.CurrentPath(), QString("software\\halmetu\\Kelmiko\\Projekti\\Koti"));
    }

    void absentValuesReadAsEmptyZeroFalse()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, true));
        QVERIFY(!reg.ValueExists("Nimi"));
        // A null and an empty QString compare equal, so this holds for either. ValueExists() is
        // what tells an absent value from an empty one.
        QCOMPARE(reg.ReadString("Nimi"), QString());
        QCOMPARE(reg.ReadInteger("Kertaa"), 0);
        QCOMPARE(reg.ReadBool("msie"), false);
    }

    // A value of the other type reads as the default; the user is told once
    // for each value, whatever letter case the readers use.
    void wrongTypedValueReadsAsItsDefault()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, true));
        reg.WriteString("Kertaa", "5");
        reg.WriteInteger("Top", 5);
        // One notice is announced for the two reads of Kertaa that follow. ReadBool() asks under
        // another letter case and as another type, and still must not raise a second one.
        script().expectMessage("Huom!");
        QCOMPARE(reg.ReadInteger("Kertaa"), 0);
        QVERIFY(script().messages[0].text.contains("Kertaa"));
        QCOMPARE(reg.ReadBool("kertaa"), false);
        script().expectMessage("Huom!");
        QCOMPARE(reg.ReadString("Top"), QString());
        QCOMPARE(reg.ReadString("TOP"), QString());
        // Four reads of the wrong type have been made, two for each value, and have given two
        // notices.
        QCOMPARE(script().messages.size(), 2);
        // Handing out a default changes nothing in the store: read as their own types, both values
        // are still there.
        QCOMPARE(reg.ReadString("Kertaa"), QString("5"));
        QCOMPARE(reg.ReadInteger("Top"), 5);
    }

    void deleteKeyRemovesEverythingBelow()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey + "\\Projekti\\Koti\\Sisempi", true));
        reg.WriteString("Nimi", "x");
        // Kotisivu begins with the same letters as Koti. Deleting Koti must compare whole path
        // parts, since a plain text prefix would take this key too.
        QVERIFY(reg.OpenKey(SettingsKey + "\\Projekti\\Kotisivu", true));
        reg.CloseKey();
        QVERIFY(reg.DeleteKey(SettingsKey + "\\projekti\\koti"));
        QVERIFY(!reg.KeyExists(SettingsKey + "\\Projekti\\Koti\\Sisempi"));
        QVERIFY(!reg.KeyExists(SettingsKey + "\\Projekti\\Koti"));
        QVERIFY(reg.KeyExists(SettingsKey + "\\Projekti\\Kotisivu"));
        // The key is already gone, and deleting an absent key returns false instead of raising.
        QVERIFY(!reg.DeleteKey(SettingsKey + "\\Projekti\\Koti"));
    }

    // Keys above a section exist for the readers, but the writer stores only
    // the sections it read or made: nothing is invented, and a key that was
    // only part of a deleted key's path goes with it.
    void keysAboveASectionAreNotInvented()
    {
        writeStoreText(Header + "\n[HKEY_CURRENT_USER\\a\\B\\c]\n\"x\"=dword:00000001\n");
        TRegistry reg;
        QVERIFY(reg.KeyExists("\\a"));
        // No section names a\B, but the path of a\B\c runs through it, so it opens without create,
        // in any letter case.
        QVERIFY(reg.OpenKey("\\A\\b", false));
        QCOMPARE(reg.GetKeyNames(), QStringList({"c"}));
        // Making another key and writing to it stores the whole file anew, which is where sections
        // for the upper keys could slip in.
        QVERIFY(reg.OpenKey(SettingsKey, true));
        reg.WriteString("Nimi", "x");
        const QString text = storeText();
        // Had the writer added sections for a or a\B, this count would be 2 or 3.
        QCOMPARE(text.count("[HKEY_CURRENT_USER\\a"), 1);
        QVERIFY(text.contains("[HKEY_CURRENT_USER\\a\\B\\c]\n\"x\"=dword:00000001\n"));
        // The section a\B\c was all that kept a and a\B in being, so both vanish with it.
        // \software stays because the settings key still runs through it.
        QVERIFY(reg.DeleteKey("\\a\\b\\c"));
        QVERIFY(!reg.KeyExists("\\a"));
        QVERIFY(reg.KeyExists("\\software"));
    }

    void everyOpenReadsTheFileAnew()
    {
        TRegistry first;
        QVERIFY(first.OpenKey(SettingsKey, true));
        // The second handler changes the store while the first still has its key open and has not
        // looked at it since.
        TRegistry second;
        QVERIFY(second.OpenKey(SettingsKey, false));
        second.WriteString("Nimi", "Toinen");
        // A write of the first copy keeps what the second one wrote meanwhile.
        first.WriteString("Email", "a@b.fi");
        TRegistry third;
        QVERIFY(third.OpenKey(SettingsKey, false));
        QCOMPARE(third.ReadString("Nimi"), QString("Toinen"));
        QCOMPARE(third.ReadString("Email"), QString("a@b.fi"));
    }

    // The run reads its one copy; what another copy put on disk meanwhile is
    // read at the next look, and the next write keeps it.
    void anotherCopysWriteIsSeenAndKept()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, true));
        reg.WriteString("Nimi", "oma");
        // A line added at the end belongs to the last section of the file. Here that is the
        // settings key, the only section this run has made.
        writeStoreAsAnotherCopy(storeBytes() + "\"Email\"=\"toinen@b.fi\"\n");
        QVERIFY(reg.OpenKey(SettingsKey, false));
        QCOMPARE(reg.ReadString("Email"), QString("toinen@b.fi"));
        // No open or read may come between this and the write below, or the run would learn of
        // Homepage by reading and the replay would go untested.
        writeStoreAsAnotherCopy(storeBytes() + "\"Homepage\"=\"http://toinen\"\n");
        // A write with no read since replays this run's change over the file.
        reg.WriteString("Nimi", "oma2");
        const QString text = storeText();
        QVERIFY2(text.contains("\"Homepage\"=\"http://toinen\""), qPrintable(text));
        QVERIFY(text.contains("\"Email\"=\"toinen@b.fi\""));
        QVERIFY(text.contains("\"Nimi\"=\"oma2\""));
    }

    // Writes made together reach the disk in one write, when committed; ended
    // by an exception, they still reach it.
    void writesTogetherAreOneWrite()
    {
        {
            // While this object lives, writes collect in memory. Creating the key and both values
            // leave no file behind, though the handler already reads them back.
            TRegistry::WriteTogether together;
            TRegistry reg;
            QVERIFY(reg.OpenKey(SettingsKey, true));
            reg.WriteString("Nimi", "a");
            reg.WriteInteger("Top", 1);
            QCOMPARE(reg.ReadString("Nimi"), QString("a"));
            QVERIFY(!QFileInfo::exists(TRegistry::storePath()));
            together.commit();
            QVERIFY(storeText().contains("\"Top\"=dword:00000001"));
        }
        // This time commit() is never reached. The open past the limit raises, and the unwinding
        // destroys the WriteTogether, which has to put the pending value on disk.
        try {
            TRegistry::WriteTogether together;
            TRegistry reg;
            QVERIFY(reg.OpenKey(SettingsKey, false));
            reg.WriteString("Nimi", "b");
            // The key is 65 levels deep, one more than the 64 that storeAtTheLimitsIsRead()
            // accepts.
            reg.OpenKey(QString("\\k").repeated(65), true);
            QFAIL("the key past the limits was made");
        } catch (const ERegistryException &) {
        }
        const QString text = storeText();
        QVERIFY2(text.contains("\"Nimi\"=\"b\""), qPrintable(text));
        QVERIFY(text.contains("\"Top\"=dword:00000001"));
    }

    // A store that cannot be written is said once in a run; the run goes on
    // with its values in memory, and the next write that can reach the disk
    // puts them all there.
    void unwritableStoreIsReportedOncePerRun()
    {
        // A plain file stands where the configuration folder should be, so no folder for the store
        // can be made below it. This holds for root too, unlike a lack of write permission.
        const QString blocker = TestSupport::homeFolder() + "/not-a-folder";
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
        TRegistry reg;
        QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.OpenKey(SettingsKey, true));
        // The next handlers: the same failure again, not raised.
        QVERIFY(reg.OpenKey(SettingsKey, true));
        reg.WriteString("Nimi", "uusi");
        reg.WriteInteger("Kertaa", 3);
        QCOMPARE(reg.ReadString("Nimi"), QString("uusi"));
        QVERIFY(QFile::remove(blocker));
        // With the blocker gone, the folder can be made. This write carries along the key, Nimi
        // and Kertaa, none of which had reached the disk.
        reg.WriteString("Email", "a@b.fi");
        const QString text = storeText();
        QVERIFY2(text.contains("[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]"), qPrintable(text));
        QVERIFY(text.contains("\"Nimi\"=\"uusi\""));
        QVERIFY(text.contains("\"Kertaa\"=dword:00000003"));
        QVERIFY(text.contains("\"Email\"=\"a@b.fi\""));
    }

    // The writer never makes a store the reader would set aside.
    void writePastTheSizeCapIsRefused()
    {
        // The division rounds down, and one value less than its result leaves about a megabyte
        // plus the remainder free. That is room for the first value of 999,000 characters below,
        // but not for the second.
        const qint64 fitting = TRegistry::MaxStoreBytes / 1000000 - 1;
        writeStoreText(storeOfLongValues(fitting));
        const QByteArray before = storeBytes();
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, false));
        try {
            reg.WriteString("Lisa1", QString(999000, 'y'));
            reg.WriteString("Lisa2", QString(999000, 'y'));
            QFAIL("the store grew past its cap");
        } catch (const ERegistryException &error) {
            QVERIFY2(error.message().contains(TRegistry::storePath()), qPrintable(error.message()));
        }
        // The refused value must be gone from memory as well, or the next write would meet the cap
        // again because of it.
        QVERIFY(reg.OpenKey(SettingsKey, false));
        QVERIFY(!reg.ValueExists("Lisa2"));
        // The store grew by the line of Lisa1 alone: 999,000 characters, five for the name and six
        // for the quotes, the equals sign and the line break.
        QCOMPARE(storeBytes().size(), before.size() + 999000 + 11);
    }

    void brokenStore_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("garbage") << QByteArray("\x01\x02 this is not a store\n");
        QTest::newRow("truncated line") << QByteArray(
            "[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]\n\"Nimi\"=\"Mat");
        QTest::newRow("value before any key") << QByteArray("\"Nimi\"=\"x\"\n");
        QTest::newRow("bad dword") << QByteArray("[HKEY_CURRENT_USER\\a]\n\"Top\"=dword:zz\n");
        // A plus sign is accepted by common number parsers, and there are four characters where
        // the writer puts eight digits. The reader has to insist on exactly eight hex digits.
        QTest::newRow("short dword") << QByteArray("[HKEY_CURRENT_USER\\a]\n\"Top\"=dword:+fff\n");
        QTest::newRow("other root") << QByteArray("[HKEY_LOCAL_MACHINE\\a]\n");
        // Key names the writer refuses, so a store read could not be written again.
        QTest::newRow("carriage return in a key") << QByteArray("[HKEY_CURRENT_USER\\a\rb\\c]\n");
        QTest::newRow("a key without a name") << QByteArray("[HKEY_CURRENT_USER\\a\\\\c]\n");
        QTest::newRow("a key path ending in a separator") << QByteArray("[HKEY_CURRENT_USER\\a\\]\n");
        // In UTF-8 the byte E4 opens a sequence of three, and the t after it cannot continue one.
        QTest::newRow("not UTF-8") << QByteArray("[HKEY_CURRENT_USER\\a]\n\"Nimi\"=\"M\xe4tti\"\n");
        QTest::newRow("65 levels") << DamagedStores::nested(65);
        QTest::newRow("nested 2 kB line") << DamagedStores::nested(1000, "x");
        // The k's alone make 1,048,576 bytes, so the brackets and the root name take the line past
        // the limit.
        QTest::newRow("line over 1 MB") << Header + "[HKEY_CURRENT_USER\\" + QByteArray(1 << 20, 'k') + "]\n";
        QTest::newRow("100001 keys") << DamagedStores::manyKeys(100000);
        // Each value takes more than a million bytes, so one more than the rounded-down quotient
        // is over the cap whatever the remainder. The text is valid otherwise, so size is the only
        // ground for refusing it.
        QTest::newRow("valid, over the size cap") << storeOfLongValues(TRegistry::MaxStoreBytes / 1000000 + 1);
    }

    // Set aside whole, one notice, and the run goes on with an empty store
    // that it can write.
    void brokenStore()
    {
        QFETCH(QByteArray, text);
        writeStoreText(text);
        script().expectMessage("Huom!");
        TRegistry reg;
        // This is the first look at the file, and it already sets the store aside and gives the
        // notice; no write is needed for that.
        QVERIFY(!reg.KeyExists(SettingsKey));
        const QFileInfoList aside = keptAside();
        QCOMPARE(aside.size(), 1);
        QVERIFY2(script().messages[0].text.contains(aside.first().absoluteFilePath()),
                 qPrintable(script().messages[0].text));
        QFile kept(aside.first().absoluteFilePath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The copy set aside holds the planted bytes unchanged, so the user can still recover
        // settings from it.
        QCOMPARE(kept.readAll(), text);
        QVERIFY(reg.OpenKey(SettingsKey, true));
        reg.WriteString("Nimi", "uusi");
        QVERIFY(storeText().contains("\"Nimi\"=\"uusi\""));
    }

    // At the limits, the store is read as it is.
    void storeAtTheLimitsIsRead()
    {
        // 64 levels of "k" with 99,936 keys below the first: 100,000 keys.
        writeStoreText(DamagedStores::nested(64) + DamagedStores::manyKeys(100000 - 64).mid(Header.size()));
        TRegistry reg;
        QVERIFY(reg.KeyExists(QString("\\k").repeated(64)));
        QVERIFY(reg.OpenKey("\\k", false));
        // Below the first k lie the 99,936 keys and the second k of the 64-level chain, 99,937 in
        // all. The second text lost its header with mid(), because a store has only one, at its
        // start.
        QCOMPARE(reg.GetKeyNames().size(), 100000 - 64 + 1);
    }

    // Each damaged store is kept, also the second of one millisecond.
    void brokenStoreIsReportedOncePerRun()
    {
        writeStoreText("garbage");
        script().expectMessage("Huom!");
        QVERIFY(!TRegistry().KeyExists(SettingsKey));
        writeStoreText("garbage again");
        // The second damaged store is moved aside as well but without a notice, since only one was
        // announced for the run.
        QVERIFY(!TRegistry().KeyExists(SettingsKey));
        const QFileInfoList aside = keptAside();
        QCOMPARE(aside.size(), 2);
        // A set, because the order of the two names in the listing does not matter. If the second
        // file had taken the name of the first, one of the contents would be missing.
        QSet<QByteArray> kept;
        for (const QFileInfo &file : aside)
            kept.insert(TestSupport::readBytes(file.absoluteFilePath()));
        QCOMPARE(kept, QSet<QByteArray>({"garbage", "garbage again"}));
    }

    void unreadableStore_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder") << true;
        QTest::newRow("no read permission") << false;
    }

    void unreadableStore()
    {
        QFETCH(bool, folder);
        // Root reads files whatever their permission bits say, so the row without read permission
        // means something only for an ordinary user.
        TestSupport::asUnprivilegedUser([this, folder] {
            if (folder) {
                QVERIFY(QDir().mkpath(TRegistry::storePath()));
            } else {
                writeStoreText(Header);
                // Without read permission the file can still be renamed, because renaming depends
                // on the permissions of the folder. That is how it can be set aside.
                QVERIFY(QFile::setPermissions(TRegistry::storePath(), QFile::WriteOwner));
            }
            script().expectMessage("Huom!");
            TRegistry reg;
            QVERIFY(!reg.KeyExists(SettingsKey));
            QCOMPARE(keptAside().size(), 1);
            QVERIFY(reg.OpenKey(SettingsKey, true));
            reg.WriteString("Nimi", "uusi");
            QVERIFY(storeText().contains("\"Nimi\"=\"uusi\""));
        });
    }

    // Where the unreadable store cannot be moved, the run goes on with
    // defaults and one notice, and no write replaces what the file holds.
    void unreadableStoreThatCannotBeMovedIsNotOverwritten()
    {
        TestSupport::asUnprivilegedUser([this] {
            writeStoreText(Header + "\n[HKEY_CURRENT_USER\\x]\n");
            const QString folder = QFileInfo(TRegistry::storePath()).absolutePath();
            QVERIFY(QFile::setPermissions(TRegistry::storePath(), QFile::WriteOwner));
            // A folder without write permission lets no entry be renamed, made or removed, so the
            // store can be neither set aside nor replaced by a new file.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            script().expectMessage("Huom!");
            TRegistry reg;
            QVERIFY(!reg.KeyExists(SettingsKey));
            // Asked twice on purpose: the second look meets the same unreadable file, and one
            // notice was announced.
            QVERIFY(!reg.KeyExists(SettingsKey));
            QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.OpenKey(SettingsKey, true));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // The file must be readable again before the comparison, since storeBytes() gives
            // nothing for a file it cannot open.
            QFile::setPermissions(TRegistry::storePath(), QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(storeBytes(), Header + "\n[HKEY_CURRENT_USER\\x]\n");
        });
    }

    // The writer never makes a file that the reader would refuse.
    void writesBeyondTheLimitsAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        // The rows with a bad key use a value of one byte, so their refusal can come only from the
        // key.
        QTest::addColumn<int>("valueBytes");
        QTest::newRow("65 levels") << QString("\\k").repeated(65) << 1;
        QTest::newRow("line break in a key") << SettingsKey + "\\Projekti\\a\nb" << 1;
        QTest::newRow("a key without a name") << SettingsKey + "\\Projekti\\\\b" << 1;
        QTest::newRow("value over 1 MB") << SettingsKey << (1 << 20);
    }

    void writesBeyondTheLimitsAreRefused()
    {
        QFETCH(QString, key);
        QFETCH(int, valueBytes);
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, true));
        // Leaves a valid store to compare with. A refused write must change none of its bytes, not
        // even by adding an empty section.
        reg.WriteString("Nimi", "vanha");
        const QByteArray before = storeBytes();
        try {
            // A key that breaks a limit is refused here, on opening. With the settings key this
            // succeeds, and the long value is refused by WriteString().
            QVERIFY(reg.OpenKey(key, true));
            reg.WriteString("Nimi", QString(valueBytes, 'x'));
            QFAIL("the write was not refused");
        } catch (const ERegistryException &error) {
            QVERIFY(!error.message().isEmpty());
        }
        QCOMPARE(storeBytes(), before);
    }

    // Two running copies writing at once keep every value of both.
    void twoCopiesWritingAtOnceKeepEveryValue()
    {
        constexpr int Count = 200;
        QProcess copies[2];
        const QString prefixes[2] = {"A", "B"};
        // Both processes are started before either is waited for, so that their writes overlap.
        // Each runs this same executable, told by the environment which prefix to use and by its
        // argument how many values to write.
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("KELMIKO_TEST_WRITE_AS_COPY", prefixes[i]);
            copies[i].setProcessEnvironment(environment);
            copies[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copies[i].start(QCoreApplication::applicationFilePath(), {QString::number(Count)});
        }
        for (QProcess &copy : copies) {
            QVERIFY(copy.waitForFinished(120000));
            QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
            QCOMPARE(copy.exitCode(), 0);
        }
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, false));
        // A0 to A199 and B0 to B199 make 400 names. The count matters beside the values, because a
        // lost A0 would also read as 0.
        QCOMPARE(reg.GetValueNames().size(), 2 * Count);
        for (const QString &prefix : prefixes) {
            for (int i = 0; i < Count; ++i)
                QCOMPARE(reg.ReadInteger(prefix + QString::number(i)), i);
        }
        QVERIFY(!QFileInfo::exists(TRegistry::storePath() + ".lock"));
    }

    // A store write that meets the file-size limit, small or past the 16 KiB
    // that a buffered writer would hold back, leaves the old store whole.
    void storeWriteOverTheSizeLimit_data()
    {
        QTest::addColumn<int>("oldBytes");
        QTest::addColumn<int>("limit");
        // The old store fits below the limit, while a new one with two values of 400 characters
        // does not. All of it fits in a 16 KiB buffer, so the error may show only when the buffer
        // is flushed.
        QTest::newRow("below 16 KiB") << 400 << 600;
        // The new store needs over 80,000 bytes, so the limit is met while data is still being
        // written.
        QTest::newRow("above 16 KiB") << 40000 << 20000;
    }

    void storeWriteOverTheSizeLimit()
    {
        QFETCH(int, oldBytes);
        QFETCH(int, limit);
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, true));
        reg.WriteString("Nimi", QString(oldBytes, 'v'));
        const QByteArray before = storeBytes();
        try {
            // Lives only inside the try block. It is destroyed as the exception leaves the block,
            // before the handler runs.
            const FileSizeLimit full(limit);
            reg.WriteString("Email", QString(oldBytes, 'u'));
            QFAIL("the write did not fail");
        } catch (const ERegistryException &error) {
            QVERIFY2(error.message().contains(TRegistry::storePath()), qPrintable(error.message()));
            QVERIFY2(error.message().contains("Tiedoston kokoraja ylittyi"), qPrintable(error.message()));
        }
        QCOMPARE(storeBytes(), before);
        // Hidden files are listed too, so a temporary whose name begins with a dot would show up
        // as well.
        const QStringList left = QFileInfo(TRegistry::storePath()).dir().entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList({"Kelmiko.reg"}));
    }

    void failedWriteRaisesNamingTheStore()
    {
        TRegistry reg;
        // The key is opened while the store can still be written, so the failure comes from
        // WriteString() and not from OpenKey(), as it does in
        // unwritableStoreIsReportedOncePerRun().
        QVERIFY(reg.OpenKey(SettingsKey, true));
        // A config "folder" that is a plain file: the store cannot be written.
        const QString blocker = TestSupport::homeFolder() + "/not-a-folder";
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
        try {
            reg.WriteString("Nimi", "uusi");
            QFAIL("the write did not fail");
        } catch (const ERegistryException &error) {
            // The message names the new place, which shows that the path follows the environment
            // at the time of the write.
            QVERIFY2(error.message().contains(blocker), qPrintable(error.message()));
        }
    }
};

int main(int argc, char *argv[])
{
    // Set only for the processes that twoCopiesWritingAtOnceKeepEveryValue() starts. They skip
    // prepareProcess() and keep the environment inherited from the test, and so write to the same
    // store. Without a count argument, value(1) is empty, toInt() gives 0 and nothing is written.
    const QByteArray copyPrefix = qgetenv("KELMIKO_TEST_WRITE_AS_COPY");
    if (!copyPrefix.isEmpty()) {
        QCoreApplication app(argc, argv);
        return writeAsAnotherCopy(QString::fromLatin1(copyPrefix), QCoreApplication::arguments().value(1).toInt());
    }
    TestSupport::prepareProcess();
    TApplication app(argc, argv);
    TestSupport::Script::instance().install();
    tst_Registry test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_registry.moc"
