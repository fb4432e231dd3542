// The publishing wizard's pages, driven as the user fills them, against a
// real FTP server and sshd on 127.0.0.1.
#include "PublishServers.h"
#include "support/TestSupport.h"

#include "Keyring.h"
#include "PublishWizard.h"
#include "SiteStore.h"
#include "core/TRegistry.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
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

    // Fills the first two pages and stops on the plan.
    void plan(PublishWizard &wizard, const QString &folder, const std::function<void()> &fillSite)
    {
        wizard.show();
        QCOMPARE(wizard.currentId(), int(PublishWizard::WhatPage));
        wizard.txtLahdekansio->setText(folder);
        wizard.rbKansio->setChecked(true);
        wizard.next();
        QCOMPARE(wizard.currentId(), int(PublishWizard::WherePage));
        fillSite();
        wizard.next();
        QCOMPARE(wizard.currentId(), int(PublishWizard::PlanPage));
    }

    // ...then sends it and waits until the sending is done.
    void publish(PublishWizard &wizard, const QString &folder, const std::function<void()> &fillSite)
    {
        plan(wizard, folder, fillSite);
        QCOMPARE(wizard.button(QWizard::NextButton)->text(), QString("&Lähetä"));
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
    // Labelled only by the radio buttons above them: names of their own
    // for screen readers.
    void folderFieldAndFileListHaveNames()
    {
        PublishWizard wizard;
        for (QWidget *field :
             {static_cast<QWidget *>(wizard.txtLahdekansio), static_cast<QWidget *>(wizard.lbTiedostot)}) {
            const QAccessibleInterface *control = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(control && !control->text(QAccessible::Name).isEmpty(), qPrintable(field->objectName()));
        }
    }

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

    // A home folder published by mistake: keys and passwords stay home
    // unless the user asks for hidden files, and nothing goes before the plan.
    void hiddenFilesAreLeftOutOfThePlanUnlessTicked_data()
    {
        QTest::addColumn<bool>("withHidden");
        QTest::addColumn<QStringList>("planned");
        QTest::newRow("default") << false << QStringList{"Uusi: Documents/muistio.txt (5 tavua)"};
        QTest::newRow("ticked") << true
                                << QStringList{"Uusi: .netrc (5 tavua)", "Uusi: .ssh/id_ed25519 (5 tavua)",
                                               "Uusi: Documents/muistio.txt (5 tavua)"};
    }
    void hiddenFilesAreLeftOutOfThePlanUnlessTicked()
    {
        QFETCH(bool, withHidden);
        QFETCH(QStringList, planned);
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path()));
        const QString home = local.filePath("koti");
        for (const char *name : {"/.ssh/id_ed25519", "/.netrc", "/Documents/muistio.txt"})
            writeFile(home + name, "tieto");
        PublishWizard wizard;
        wizard.cbPiilotetut->setChecked(withHidden);
        plan(wizard, home, [&] { fillNewSite(wizard, ftp.port(), Password); });
        QCOMPARE(listed(wizard.lbSuunnitelma), planned);
        QVERIFY2(wizard.lblSuunnitelma->text().startsWith(QString("Lähetetään %1 tiedostoa").arg(planned.size())),
                 qPrintable(wizard.lblSuunnitelma->text()));
        // Nothing has left before Lähetä.
        QVERIFY(QDir(server.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
        wizard.next();
        QTRY_VERIFY_WITH_TIMEOUT(wizard.currentPage()->isComplete(), 30000);
        QCOMPARE(QFileInfo::exists(server.filePath("www/.ssh/id_ed25519")), withHidden);
        QCOMPARE(QFileInfo::exists(server.filePath("www/.netrc")), withHidden);
        QVERIFY(QFileInfo::exists(server.filePath("www/Documents/muistio.txt")));
    }

    void withoutAProjectTheFolderStartsEmptyAndMustBeChosen()
    {
        PublishWizard wizard;
        wizard.show();
        QVERIFY(wizard.txtLahdekansio->text().isEmpty());
        script().expectMessage("Virhe!");
        wizard.next();
        QCOMPARE(script().messages.first().text, QString("Valitse julkaistava kansio."));
        QCOMPARE(wizard.currentId(), int(PublishWizard::WhatPage));
    }

    // The plan answers "what will this send?" also when the answer is nothing.
    void withNothingChangedThePlanSaysSoAndCannotSend()
    {
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path()));
        const QString folder = local.filePath("ennallaan");
        writeFile(folder + "/index.htm", "1");
        {
            PublishWizard wizard;
            publish(wizard, folder, [&] { fillNewSite(wizard, ftp.port(), Password); });
        }
        PublishWizard again;
        plan(again, folder, [&] { again.txtSalasana->setText(Password); });
        QCOMPARE(again.lblSuunnitelma->text(),
                 QString("Ei lähetettävää: kaikki 1 tiedostoa ovat ennallaan edellisen julkaisun jälkeen."));
        QCOMPARE(listed(again.lbSuunnitelma), QStringList{"Ennallaan: index.htm (1 tavua)"});
        QVERIFY(!again.currentPage()->isComplete());
    }

    // The server was away: the result says so, the bar is not full, and
    // "Yritä uudelleen" sends what did not arrive with what was entered.
    void failedFilesAreToldApartAndSentAgainOnRetry()
    {
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path()));
        ftp.stop();
        const QString folder = local.filePath("uudelleen");
        writeFile(folder + "/a.htm", "a");
        writeFile(folder + "/b.htm", "b");
        PublishWizard wizard;
        publish(wizard, folder, [&] { fillNewSite(wizard, ftp.port(), Password); });
        QVERIFY2(
            wizard.lblTila->text().startsWith("Kaikki tiedostot eivät menneet perille. Lähetetty 0, epäonnistui 2"),
            qPrintable(wizard.lblTila->text()));
        QVERIFY(wizard.pbKaikki->value() < wizard.pbKaikki->maximum());
        QVERIFY(wizard.btnYritaUudelleen->isEnabled());

        QVERIFY(ftp.restart());
        wizard.btnYritaUudelleen->click();
        QTRY_VERIFY_WITH_TIMEOUT(wizard.currentPage()->isComplete(), 30000);
        QCOMPARE(wizard.lblTila->text(), QString("Valmis. Lähetetty 2, epäonnistui 0, muuttumattomia 0."));
        QCOMPARE(wizard.pbKaikki->value(), wizard.pbKaikki->maximum());
        QVERIFY(!wizard.btnYritaUudelleen->isEnabled());
        QCOMPARE(readFile(server.filePath("www/b.htm")), QByteArray("b"));
    }

    // A server that takes no dot-files: the wizard asks once, saying what
    // sending under the real name risks, and does what the user answered.
    void aServerRefusingTemporaryNamesIsAskedAboutOnce_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void aServerRefusingTemporaryNamesIsAskedAboutOnce()
    {
        QFETCH(bool, answer);
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path(), nullptr, 0, 0, {"-x"}));
        const QString folder = local.filePath("pisteeton");
        writeFile(folder + "/a.htm", "a");
        writeFile(folder + "/b.htm", "b");
        script().expectMessage("Vahvista", answer ? QMessageBox::Yes : QMessageBox::No);
        PublishWizard wizard;
        publish(wizard, folder, [&] { fillNewSite(wizard, ftp.port(), Password); });
        QCOMPARE(script().messages.size(), 1);
        const TestSupport::ShownMessage &question = script().messages.first();
        QCOMPARE(question.icon, QMessageBox::Warning);
        QVERIFY2(question.text.contains("vajaa sivu"), qPrintable(question.text));
        QCOMPARE(readFile(server.filePath("www/b.htm")), answer ? QByteArray("b") : QByteArray("<puuttuu>"));
        QCOMPARE(wizard.btnYritaUudelleen->isEnabled(), !answer);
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

    // A password the server refused is not remembered, so the next run asks
    // for it instead of looking in the keyring for nothing.
    void aRefusedPasswordIsNotRememberedAsKept()
    {
        QTemporaryDir server;
        ServerProcess ftp;
        QVERIFY(startFtp(ftp, server.path()));
        const QString folder = local.filePath("muista");
        writeFile(folder + "/a.htm", "a");
        PublishWizard wizard;
        publish(wizard, folder, [&] {
            fillNewSite(wizard, ftp.port(), "väärä");
            wizard.cbMuistaSalasana->setChecked(true);
        });
        QVERIFY(!SiteStore::read("Kotisivut")->rememberPassword);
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
                     answer == QMessageBox::Yes
                         ? QString("Lähetetty: a.htm")
                         : QString("Epäonnistui: a.htm – Palvelimen SSH-avainta ei hyväksytty."));
        }
        QCOMPARE(readFile(server.filePath("www/a.htm")), QByteArray("a"));
    }

    void badInputStaysOnItsPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("folder");
        QTest::newRow("scheme") << "gopher://127.0.0.1"
                                << "/";
        QTest::newRow("no host") << "ftp://"
                                 << "/";
        QTest::newRow("path in the address") << "ftp://127.0.0.1/www"
                                             << "/";
        QTest::newRow("climbing folder") << "ftp://127.0.0.1"
                                         << "/www/../../etc";
        QTest::newRow("password in the address") << "ftp://kayttaja:salainen@127.0.0.1"
                                                 << "/";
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
