// The publishing wizard's pages, driven as the user fills them, against a
// real FTP server and sshd on 127.0.0.1.
#include "PublishServers.h"
#include "support/TestSupport.h"

#include "Keyring.h"
#include "PublishWizard.h"
#include "SiteStore.h"
#include "platform/TRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace PublishServers;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<puuttuu>");
}

QStringList listed(const QListWidget *list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

} // namespace

class tst_WebpostWizard : public TestSupport::TestCase
{
    Q_OBJECT

    QTemporaryDir local;

    // Fills the first two pages and waits until the sending is done.
    void publish(PublishWizard &wizard, const QString &folder, const std::function<void()> &fillSite)
    {
        wizard.show();
        QCOMPARE(wizard.currentId(), int(PublishWizard::WhatPage));
        wizard.txtLahdekansio->setText(folder);
        wizard.rbKansio->setChecked(true);
        wizard.next();
        QCOMPARE(wizard.currentId(), int(PublishWizard::WherePage));
        fillSite();
        wizard.next();
        QCOMPARE(wizard.currentId(), int(PublishWizard::SendPage));
        QTRY_VERIFY_WITH_TIMEOUT(wizard.currentPage()->isComplete(), 30000);
    }

    void fillNewSite(PublishWizard &wizard, quint16 port, const QString &password)
    {
        wizard.cmbSivusto->setCurrentText("(uusi sivusto)");
        wizard.txtNimi->setText("Kotisivut");
        wizard.txtOsoite->setText(QString("ftp://127.0.0.1:%1").arg(port));
        wizard.txtKayttaja->setText(User);
        wizard.txtPalvelimenKansio->setText("/www");
        wizard.txtSalasana->setText(password);
    }

private slots:
    // First: the session bus of the process is the keyring's from here on.
    void rememberedPasswordComesFromTheKeyringAndNowhereElse()
    {
        QTemporaryDir keyringFolder;
        PrivateKeyring keyring;
        QVERIFY(keyring.start(keyringFolder.path()));
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path()));
        const QString folder = local.filePath("avainnippu");
        writeFile(folder + "/index.htm", "1");
        {
            PublishWizard wizard;
            publish(wizard, folder, [&] {
                fillNewSite(wizard, ftp.port(), Password);
                wizard.cbMuistaSalasana->setChecked(true);
            });
            QCOMPARE(listed(wizard.lbTulokset), QStringList{"Lähetetty: index.htm"});
        }
        QCOMPARE(Keyring::read("Kotisivut", User), std::optional<QByteArray>(Password.toUtf8()));
        QVERIFY(SiteStore::read("Kotisivut")->rememberPassword);
        QVERIFY(!readFile(TRegistry::storePath()).contains(Password.toUtf8()));

        writeFile(folder + "/index.htm", "2");
        {
            PublishWizard wizard;
            publish(wizard, folder, [&] {
                QCOMPARE(wizard.txtSalasana->placeholderText(), QString("(avainnipussa)"));
                QVERIFY(wizard.txtSalasana->text().isEmpty());
            });
            QCOMPARE(listed(wizard.lbTulokset), QStringList{"Lähetetty: index.htm"});
        }
        QCOMPARE(readFile(server.filePath("www/index.htm")), QByteArray("2"));

        // Unticked, it is forgotten.
        PublishWizard wizard;
        writeFile(folder + "/index.htm", "3");
        publish(wizard, folder, [&] {
            wizard.cbMuistaSalasana->setChecked(false);
            wizard.txtSalasana->setText(Password);
        });
        QCOMPARE(Keyring::read("Kotisivut", User), std::nullopt);
        QVERIFY(!SiteStore::read("Kotisivut")->rememberPassword);
    }

    void withoutAKeyringThePasswordIsAskedEachTime()
    {
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path()));
        const QString folder = local.filePath("ilman");
        writeFile(folder + "/index.htm", "1");
        script().expectMessage("Huom!");
        {
            PublishWizard wizard;
            publish(wizard, folder, [&] {
                fillNewSite(wizard, ftp.port(), Password);
                wizard.cbMuistaSalasana->setChecked(true);
            });
            QCOMPARE(listed(wizard.lbTulokset), QStringList{"Lähetetty: index.htm"});
        }
        QVERIFY2(script().messages.first().text.startsWith("Salasanaa ei voitu tallentaa avainnippuun"),
                 qPrintable(script().messages.first().text));
        QVERIFY(!SiteStore::read("Kotisivut")->rememberPassword);
        QVERIFY(!readFile(TRegistry::storePath()).contains(Password.toUtf8()));
        PublishWizard again;
        again.show();
        again.txtLahdekansio->setText(folder);
        again.next();
        QVERIFY(again.txtSalasana->placeholderText().isEmpty());
        QVERIFY(!again.cbMuistaSalasana->isChecked());
    }

    void publishesAFolderToANewSiteThenOnlyWhatChanged()
    {
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path()));
        const QString folder = local.filePath("sivusto");
        writeFile(folder + "/index.htm", "<HTML>1</HTML>");
        writeFile(folder + "/kuvat/a b.gif", "GIF89a");
        {
            PublishWizard wizard;
            publish(wizard, folder, [&] { fillNewSite(wizard, ftp.port(), Password); });
            QCOMPARE(listed(wizard.lbTulokset), QStringList({"Lähetetty: index.htm", "Lähetetty: kuvat/a b.gif"}));
            QCOMPARE(wizard.lblTila->text(), QString("Valmis. Lähetetty 2, epäonnistui 0, muuttumattomia 0."));
            QVERIFY(wizard.txtSalasana->text().isEmpty());
        }
        QCOMPARE(readFile(server.filePath("www/kuvat/a b.gif")), QByteArray("GIF89a"));
        QCOMPARE(SiteStore::names(), QStringList{"Kotisivut"});
        QVERIFY(!readFile(TRegistry::storePath()).contains(Password.toUtf8()));

        writeFile(folder + "/index.htm", "<HTML>2</HTML>");
        PublishWizard again;
        publish(again, folder, [&] {
            // The remembered site fills the page; only the password is asked.
            QCOMPARE(again.cmbSivusto->currentText(), QString("Kotisivut"));
            QCOMPARE(again.txtOsoite->text(), QString("ftp://127.0.0.1:%1").arg(ftp.port()));
            QCOMPARE(again.txtPalvelimenKansio->text(), QString("/www"));
            QVERIFY(again.txtSalasana->text().isEmpty());
            again.txtSalasana->setText(Password);
        });
        QCOMPARE(listed(again.lbTulokset), QStringList{"Lähetetty: index.htm"});
        QCOMPARE(again.lblTila->text(), QString("Valmis. Lähetetty 1, epäonnistui 0, muuttumattomia 1."));
        QCOMPARE(readFile(server.filePath("www/index.htm")), QByteArray("<HTML>2</HTML>"));
    }

    void wrongPasswordIsShownForEachFile()
    {
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path()));
        const QString folder = local.filePath("väärä");
        writeFile(folder + "/a.htm", "a");
        writeFile(folder + "/b.htm", "b");
        PublishWizard wizard;
        publish(wizard, folder, [&] { fillNewSite(wizard, ftp.port(), "väärä"); });
        QCOMPARE(listed(wizard.lbTulokset),
                 QStringList({"Epäonnistui: a.htm – Käyttäjätunnus tai salasana on väärä.",
                              "Ei lähetetty: b.htm – Käyttäjätunnus tai salasana on väärä."}));
    }

    void unknownHostKeyIsAskedWithItsFingerprint()
    {
        QTemporaryDir server;
        ServerProcess sshd;
        SshSetup ssh;
        QVERIFY(startSftp(sshd, server.path(), &ssh));
        const QString folder = local.filePath("sftp");
        writeFile(folder + "/a.htm", "a");
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            script().expectMessage("Vahvista", answer);
            PublishWizard wizard;
            publish(wizard, folder, [&] {
                wizard.cmbSivusto->setCurrentText("(uusi sivusto)");
                wizard.txtNimi->setText("ssh");
                wizard.txtOsoite->setText(QString("sftp://127.0.0.1:%1").arg(sshd.port()));
                wizard.txtKayttaja->setText(ssh.user);
                wizard.txtPalvelimenKansio->setText(server.filePath("www"));
                wizard.txtSSHAvain->setText(ssh.clientKeyFile);
                wizard.txtSalasana->setText(Password);
            });
            QVERIFY2(script().messages.last().text.contains(ssh.hostKeyFingerprint),
                     qPrintable(script().messages.last().text));
            QCOMPARE(listed(wizard.lbTulokset).first(),
                     answer == QMessageBox::Yes ? QString("Lähetetty: a.htm")
                                                : QString("Epäonnistui: a.htm – Palvelimen SSH-avainta ei hyväksytty."));
        }
        QCOMPARE(readFile(server.filePath("www/a.htm")), QByteArray("a"));
    }

    void badInputStaysOnItsPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("folder");
        QTest::newRow("scheme") << "gopher://127.0.0.1" << "/";
        QTest::newRow("no host") << "ftp://" << "/";
        QTest::newRow("path in the address") << "ftp://127.0.0.1/www" << "/";
        QTest::newRow("climbing folder") << "ftp://127.0.0.1" << "/www/../../etc";
        QTest::newRow("password in the address") << "ftp://kayttaja:salainen@127.0.0.1" << "/";
    }
    void badInputStaysOnItsPage()
    {
        QFETCH(QString, address);
        QFETCH(QString, folder);
        PublishWizard wizard;
        wizard.show();
        wizard.txtLahdekansio->setText(local.filePath("ei-ole"));
        script().expectMessage("Virhe!");
        wizard.next();
        QCOMPARE(wizard.currentId(), int(PublishWizard::WhatPage));
        wizard.txtLahdekansio->setText(local.path());
        wizard.next();
        wizard.cmbSivusto->setCurrentText("(uusi sivusto)");
        wizard.txtNimi->setText("huono");
        wizard.txtOsoite->setText(address);
        wizard.txtPalvelimenKansio->setText(folder);
        script().expectMessage("Virhe!");
        wizard.next();
        QCOMPARE(wizard.currentId(), int(PublishWizard::WherePage));
        QVERIFY(SiteStore::names().isEmpty());
    }
};

KELMIKO_TEST_MAIN(tst_WebpostWizard)
#include "tst_webpostwizard.moc"
