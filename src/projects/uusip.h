#pragma once

#include "components/DialogKit.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QDateTime;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// What the new-project dialog's fields hold.
struct NewProjectValues
{
    QString name;     // txtNimi
    QString folder;   // txtPKansio
    QString pageName; // cmbOletus
};

// The new-project dialog: records a project, makes its folders, writes and
// opens its first page and shows the project in the project panel. The
// fields keep their texts from one use to the next; each show fills the
// folder and the page name from the settings.
class TdlgUusProjekti final : public TDialog
{
    Q_OBJECT

public:
    explicit TdlgUusProjekti(QWidget *parent = nullptr);

    void FormShow() override;
    // The focus moving into the folder field appends the project's name to it.
    void txtPKansioEnter();
    void btnSelaaClick();
    // Texts that cannot make a project are refused and the dialog stays open;
    // otherwise the project is made and the dialog closes, with Cancel when
    // the projects' root folder is not set.
    void OKBtnClick();

    NewProjectValues values() const;

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *txtNimi = nullptr;
    QLineEdit *txtPKansio = nullptr;
    QToolButton *btnSelaa = nullptr;
    QComboBox *cmbOletus = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createGeneralPage();
    QWidget *createButtonRow();
    // The steps after the texts were accepted; `result` becomes the dialog's.
    void createProject(const NewProjectValues &values, const QDateTime &now, int &result);
};

// Created once at start-up.
extern QPointer<TdlgUusProjekti> dlgUusProjekti;
