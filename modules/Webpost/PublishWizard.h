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

    enum PageId { WhatPage, WherePage, SendPage };
    // Help contexts of the pages, in page order.
    static constexpr int HelpContexts[] = {380, 381, 382};

    // Page "Mitä julkaistaan?"
    QRadioButton *rbKansio = nullptr;
    QLineEdit *txtLahdekansio = nullptr;
    QRadioButton *rbTiedostot = nullptr;
    QListWidget *lbTiedostot = nullptr;
    QCheckBox *cbVainMuuttuneet = nullptr;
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
    // Page "Lähetys"
    QLabel *lblTila = nullptr;
    QProgressBar *pbTiedosto = nullptr;
    QProgressBar *pbKaikki = nullptr;
    QListWidget *lbTulokset = nullptr;
    QPushButton *btnKeskeyta = nullptr;

    // Files given by the caller: sent one by one.
    void setFiles(const QStringList &files);
    bool isPublishing() const;
    const QList<PublishResult> &results() const { return m_results; }

    // Pressing Cancel while files go stops the sending first.
    void reject() override;

private:
    QWidget *buildWhatPage();
    QWidget *buildWherePage();
    QWidget *buildSendPage();
    void showSite(const QString &name);
    bool checkWhat();
    bool checkWhere();
    Site siteFromControls() const;
    QList<PublishItem> chosenItems() const;
    void startPublishing();
    void showProgress();
    void showResult(int index, const PublishResult &result);
    void publishingDone();
    bool askHostKey(const HostKeyQuestion &question);
    void showHelp();
    void complain(const QString &text);
    void rememberSecret();

    QObject *m_host = nullptr;
    std::unique_ptr<PublishRun> m_run;
    QThread *m_thread = nullptr;
    QTimer *m_progressTimer = nullptr;
    QList<PublishResult> m_results;
    QList<qint64> m_sizes;
    qint64 m_totalBytes = 0;
    qint64 m_doneBytes = 0;
    std::atomic_int m_currentIndex = -1;
    std::atomic<qint64> m_currentSent = 0;
    bool m_done = false;
    Site m_site;
    QByteArray m_secret;        // until the sending starts, or until it is remembered
    bool m_secretTyped = false; // typed now rather than read from the keyring
};
