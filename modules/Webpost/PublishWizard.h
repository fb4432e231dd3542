#pragma once

#include "PublishRun.h"

#include <QWizard>

#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QThread;
class QTimer;

// The publishing wizard: what to send, where, and the sending itself with
// progress, cancel and each file's result. The transfers are PublishRun's;
// these pages only read their controls and show what it reports.
class PublishWizard final : public QWizard
{
    Q_OBJECT

public:
    // `host` is the program's main window, asked for the project folder and
    // for help topics (see Webpost.cpp); it may be null.
    explicit PublishWizard(QWidget *parent = nullptr, QObject *host = nullptr);
    ~PublishWizard() override;

    enum PageId { WhatPage, WherePage, PlanPage, SendPage };
    // Help contexts of the pages, in page order.
    static constexpr int HelpContexts[] = {380, 381, 382, 382};

    // Page "Mitä julkaistaan?"
    QRadioButton *rbKansio = nullptr;
    QLineEdit *txtLahdekansio = nullptr;
    QRadioButton *rbTiedostot = nullptr;
    QListWidget *lbTiedostot = nullptr;
    QCheckBox *cbVainMuuttuneet = nullptr;
    QCheckBox *cbPiilotetut = nullptr;
    // Page "Minne julkaistaan?"
    QComboBox *cmbSivusto = nullptr;
    QLineEdit *txtNimi = nullptr;
    QLineEdit *txtOsoite = nullptr;
    QLineEdit *txtKayttaja = nullptr;
    QLineEdit *txtPalvelimenKansio = nullptr;
    QLineEdit *txtSalasana = nullptr;
    QCheckBox *cbMuistaSalasana = nullptr;
    QLineEdit *txtCATiedosto = nullptr;
    QLineEdit *txtSSHAvain = nullptr;
    // Page "Mitä lähetetään?"
    QLabel *lblSuunnitelma = nullptr;
    QListWidget *lbSuunnitelma = nullptr;
    QLabel *lblTarkistus = nullptr;
    QListWidget *lbTarkistus = nullptr;
    // Page "Lähetys"
    QLabel *lblTila = nullptr;
    QProgressBar *pbTiedosto = nullptr;
    QProgressBar *pbKaikki = nullptr;
    QListWidget *lbTulokset = nullptr;
    QPushButton *btnKeskeyta = nullptr;
    QPushButton *btnYritaUudelleen = nullptr;

    // Files given by the caller: sent one by one.
    void setFiles(const QStringList &files);
    const QList<PublishResult> &results() const { return m_results; }
    const PublishPlan &plan() const { return m_plan; }

    // Pressing Cancel while files go stops the sending first.
    void reject() override;

private:
    QWidget *buildWhatPage();
    QWidget *buildWherePage();
    QWidget *buildPlanPage();
    QWidget *buildSendPage();
    void showSite(const QString &name);
    bool checkWhat();
    bool checkWhere();
    Site siteFromControls() const;
    QList<PublishItem> chosenItems() const;
    void showPlan();
    void showSiteCheck();
    void startPublishing();
    void retryFailed();
    void startRun(const PublishPlan &plan);
    void showProgress();
    void showResult(int index, const PublishResult &result);
    void publishingDone();
    bool askHostKey(const HostKeyQuestion &question);
    bool askDirectSend(const DirectSendQuestion &question);
    void showHelp();
    void complain(const QString &text);
    void rememberSecret();

    QObject *m_host = nullptr;
    PublishPlan m_plan;    // as shown on the plan page
    PublishPlan m_sending; // what the current run sends: the plan, or the files to retry
    std::unique_ptr<PublishRun> m_run;
    QThread *m_thread = nullptr;
    QTimer *m_progressTimer = nullptr;
    QList<PublishResult> m_results;    // of every file, the latest try's
    QList<PublishResult> m_runResults; // of the run now going or last done
    QList<qint64> m_sizes;
    qint64 m_totalBytes = 0;
    qint64 m_doneBytes = 0;
    std::atomic_int m_currentIndex = -1;
    std::atomic<qint64> m_currentSent = 0;
    bool m_done = false;
    bool m_cancelled = false;
    bool m_warnedOfHostKey = false;
    Site m_site;
    QByteArray m_secret;        // while the wizard is open, for a retry; wiped when it closes
    bool m_secretTyped = false; // typed now rather than read from the keyring
};
