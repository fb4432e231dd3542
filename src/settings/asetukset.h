#pragma once

#include <QDialog>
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
// empty, an absent "msie" as false. A value of the wrong type raises
// ERegistryException.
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
class TdlgAsetukset final : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgAsetukset(QWidget *parent = nullptr);

    void FormShow();
    void OKBtnClick();
    void HelpBtnClick();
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

    static constexpr int HelpContext = 358;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createGeneralPage();
    QWidget *createProjectPage();
    QWidget *createButtonRow();
    void chooseFolderInto(QLineEdit *edit);
};

// Created once at start-up.
extern TdlgAsetukset *dlgAsetukset;
