#pragma once

#include "components/DialogKit.h"
#include "sitecheck/SiteCheck.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The site check's window: what the check found in a folder, one row a
// finding, outside links last in grey. A double-click opens the page at the
// line. Modeless, so the user can fix a page and check again.
class TfrmTarkistus final : public TDialog
{
    Q_OBJECT

public:
    explicit TfrmTarkistus(QWidget *parent = nullptr);

    // Checks the folder and lists what the check found.
    void Tarkista(const QString &folder);
    // Runs the check again on the same folder, as the boxes now say.
    void btnTarkistaClick();
    // Opens the page of the chosen row at its line.
    void lbTuloksetDblClick();

    // How a page is opened at a line; the main window sets it.
    std::function<void(const QString &path, int line)> OpenPageAt;

    QLabel *lblKansio = nullptr;
    QTreeWidget *lbTulokset = nullptr;
    QLabel *lblYhteenveto = nullptr;
    QCheckBox *cbTiukka = nullptr;
    QPushButton *btnTarkista = nullptr;
    QPushButton *btnSulje = nullptr;
    QPushButton *HelpBtn = nullptr;

    static constexpr int HelpTopic = 390;

private:
    void showFindings(const QList<SiteCheck::Finding> &findings);

    QString m_folder;
};

// Created once at start-up.
extern QPointer<TfrmTarkistus> frmTarkistus;
