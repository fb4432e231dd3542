#pragma once

#include "components/DialogKit.h"

#include <QPointer>
#include <QString>

class QCheckBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TRegistry;

// The nine user settings, as the settings key holds them.
struct UserSettings
{
    QString Fontti;
    QString Nimi;
    QString Email;
    QString Homepage;
    QString wwwroot;
    QString images;
    QString defaultName; // "default"
    QString Template;
    bool msie = false;
};

// Reads the nine values from the open settings key: absent texts read as
// empty, an absent "msie" as false. A value of the wrong type reads as its
// default (the store tells the user once).
UserSettings readUserSettings(const TRegistry &key);
// Writes the eight texts in their fixed order, then "msie" as a boolean.
void writeUserSettings(TRegistry &key, const UserSettings &settings);

// The settings dialog: the editor font, the document kind, the user's details
// and the project folders. OK stores all nine values (creating the settings
// key if need be); Cancel stores nothing. Each show reloads the controls from
// the settings key when it exists.
//
// The font list is editable: a stored face that is not installed here is
// shown as it is stored and written back unchanged unless the user picks
// another, and an empty text (the state before the first OK) leaves the
// choice of face to the system.
class TdlgAsetukset final : public TDialog
{
    Q_OBJECT

public:
    explicit TdlgAsetukset(QWidget *parent = nullptr);

    void FormShow() override;
    void OKBtnClick();
    void btnSelaaClick();
    void btnMallitClick();

    UserSettings values() const;
    void setValues(const UserSettings &settings);

    QTabWidget *PageControl1 = nullptr;
    QFontComboBox *lbFontti = nullptr;
    QLineEdit *txtNimi = nullptr;
    QLineEdit *txtEmail = nullptr;
    QLineEdit *txtHomepage = nullptr;
    QCheckBox *cbMSIE = nullptr;
    QLineEdit *txtOletusk = nullptr;
    QLineEdit *txtOletust = nullptr;
    QLineEdit *txtWwwroot = nullptr;
    QToolButton *btnSelaa = nullptr;
    QLineEdit *txtMallit = nullptr;
    QToolButton *btnMallit = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

private:
    QWidget *createGeneralPage();
    QWidget *createProjectPage();
    QWidget *createButtonRow();
    void chooseFolderInto(QLineEdit *edit);
};

// Created once at start-up.
extern QPointer<TdlgAsetukset> dlgAsetukset;
