#pragma once

#include "PageMarkup.h"

#include <QStringList>
#include <QWizard>

#include <memory>

class ProgramHost;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWizardPage;

// The base of the five wizards: Finnish buttons, help on every page, and a
// first page for what every page's head says.
class PageWizard : public QWizard
{
public:
    PageWizard(QWidget *parent, const ProgramHost &host, const QString &name, const QString &title,
               int helpContext);

    // The texts to open as new documents, the wizard's page first.
    virtual QStringList pages(const PageMarkup::PageStyle &style) const = 0;

protected:
    const ProgramHost &host() const { return m_host; }

    // A page of labelled controls, added after the pages before it.
    QWizardPage *addFormPage(const QString &name, const QString &title, const QString &subTitle);
    static QFormLayout *formOf(QWizardPage *page);

    // What the first page holds, as the head of a page.
    PageMarkup::PageInfo pageInfo() const;

private:
    const ProgramHost &m_host;
    QLineEdit *txtOtsikko = nullptr;
    QLineEdit *txtTekija = nullptr;
    QLineEdit *txtKuvaus = nullptr;
    QLineEdit *txtAvainsanat = nullptr;
    QComboBox *cmbKieli = nullptr;
};

// Small named controls, as every page builds them.
namespace WizardControls {

QLineEdit *edit(const QString &name, const QString &text, QWidget *parent);
// Editable when the user may type other values than the items.
QComboBox *choice(const QString &name, const QStringList &items, bool editable, QWidget *parent);
// A control with its label beside it; the label's mnemonic moves to the control.
void addLabelled(QFormLayout *layout, const QString &label, QWidget *control);

} // namespace WizardControls

// A colour of the page, chosen in the colour dialog, or none: the browser's
// own. Shows the colour number it stands for.
class ColourButton final : public QWidget
{
public:
    ColourButton(const QString &name, const ProgramHost &host, QWidget *parent);

    // "#RRGGBB", or empty for none.
    QString colourNumber() const { return m_colour; }

    QPushButton *chooseButton() const { return m_choose; }
    QToolButton *clearButton() const { return m_clear; }

private:
    void choose();
    void setColourNumber(const QString &colour);

    const ProgramHost &m_host;
    QString m_colour;
    QPushButton *m_choose;
    QToolButton *m_clear;
};

// The wizard for a kind key, or null for a key it does not know.
std::unique_ptr<PageWizard> makeWizard(const QByteArray &kindKey, QWidget *parent, const ProgramHost &host);
