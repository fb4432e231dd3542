#include "support/TestSupport.h"

#include "platform/Exceptions.h"
#include "platform/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString SettingsKey = QStringLiteral("\\software\\halmetu\\Kelmiko");

QString storeText()
{
    QFile file(TRegistry::storePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeStoreText(const QByteArray &text)
{
    QDir().mkpath(QFileInfo(TRegistry::storePath()).absolutePath());
    QFile file(TRegistry::storePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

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
        TRegistry reg;
        QVERIFY(!reg.KeyExists(SettingsKey));
        QVERIFY(!reg.OpenKey(SettingsKey, false));
        QVERIFY(!QFileInfo::exists(TRegistry::storePath()));
    }

    void valuesRoundTripThroughTheFile()
    {
        {
            TRegistry reg;
            QVERIFY(reg.OpenKey(SettingsKey, true));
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
        QVERIFY(storeText().contains("\"Top\"=dword:ffffffd6"));
    }

    void namesIgnoreCaseAndKeepTheirCase()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey("\\Software\\Halmetu\\Kelmiko\\Temps", true));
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
        QVERIFY(reg.CreateKey(SettingsKey + "\\Projekti\\Koti"));
        QVERIFY(reg.CreateKey(SettingsKey + "\\Projekti\\Työ"));
        QVERIFY(reg.KeyExists(SettingsKey + "\\Projekti\\Koti"));
        QVERIFY(reg.OpenKey(SettingsKey + "\\Projekti", false));
        QCOMPARE(reg.GetKeyNames(), QStringList({"Koti", "Työ"}));
        QVERIFY(reg.GetValueNames().isEmpty());
        // A relative path opens below the open key.
        QVERIFY(reg.OpenKey("Koti", false));
        QCOMPARE(reg.CurrentPath(), QString("software\\halmetu\\Kelmiko\\Projekti\\Koti"));
    }

    void absentValuesReadAsEmptyZeroFalse()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, true));
        QVERIFY(!reg.ValueExists("Nimi"));
        QCOMPARE(reg.ReadString("Nimi"), QString());
        QCOMPARE(reg.ReadInteger("Kertaa"), 0);
        QCOMPARE(reg.ReadBool("msie"), false);
    }

    void textAndIntegerStayApart()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey, true));
        reg.WriteString("Kertaa", "5");
        reg.WriteInteger("Top", 5);
        QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadInteger("Kertaa"));
        QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadBool("Kertaa"));
        QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadString("Top"));
    }

    void deleteKeyRemovesEverythingBelow()
    {
        TRegistry reg;
        QVERIFY(reg.OpenKey(SettingsKey + "\\Projekti\\Koti\\Sisempi", true));
        reg.WriteString("Nimi", "x");
        QVERIFY(reg.OpenKey(SettingsKey + "\\Projekti\\Kotisivu", true));
        reg.CloseKey();
        QVERIFY(reg.DeleteKey(SettingsKey + "\\projekti\\koti"));
        QVERIFY(!reg.KeyExists(SettingsKey + "\\Projekti\\Koti\\Sisempi"));
        QVERIFY(!reg.KeyExists(SettingsKey + "\\Projekti\\Koti"));
        QVERIFY(reg.KeyExists(SettingsKey + "\\Projekti\\Kotisivu"));
        QVERIFY(!reg.DeleteKey(SettingsKey + "\\Projekti\\Koti"));
    }

    void everyOpenReadsTheFileAnew()
    {
        TRegistry first;
        QVERIFY(first.OpenKey(SettingsKey, true));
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

    void brokenStore_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("garbage") << QByteArray("\x01\x02 this is not a store\n");
        QTest::newRow("truncated line") << QByteArray("[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]\n\"Nimi\"=\"Mat");
        QTest::newRow("value before any key") << QByteArray("\"Nimi\"=\"x\"\n");
        QTest::newRow("bad dword") << QByteArray("[HKEY_CURRENT_USER\\a]\n\"Top\"=dword:zz\n");
        QTest::newRow("other root") << QByteArray("[HKEY_LOCAL_MACHINE\\a]\n");
        QTest::newRow("not UTF-8") << QByteArray("[HKEY_CURRENT_USER\\a]\n\"Nimi\"=\"M\xe4tti\"\n");
    }

    void brokenStore()
    {
        QFETCH(QByteArray, text);
        writeStoreText(text);
        // The user is told about the first broken store of the run only.
        static bool firstInRun = true;
        if (std::exchange(firstInRun, false))
            script().expectMessage("Huom!");
        TRegistry reg;
        QVERIFY(!reg.KeyExists(SettingsKey));
        // The bad file is kept aside, whole.
        const QFileInfoList aside = QFileInfo(TRegistry::storePath()).dir().entryInfoList({"Kelmiko.reg.broken-*"});
        QCOMPARE(aside.size(), 1);
        QFile kept(aside.first().absoluteFilePath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), text);
        // The program goes on with an empty store that it can write.
        QVERIFY(reg.OpenKey(SettingsKey, true));
        reg.WriteString("Nimi", "uusi");
        QVERIFY(storeText().contains("\"Nimi\"=\"uusi\""));
    }

    void brokenStoreIsReportedOncePerRun()
    {
        // The first case above already told the user in this run.
        writeStoreText("garbage");
        TRegistry reg;
        QVERIFY(!reg.KeyExists(SettingsKey));
    }

    void failedWriteRaisesNamingTheStore()
    {
        TRegistry reg;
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
            QVERIFY2(error.message().contains(blocker), qPrintable(error.message()));
        }
    }
};

KELMIKO_TEST_MAIN(tst_Registry)
#include "tst_registry.moc"
