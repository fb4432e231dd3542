#pragma once

#include "PageMarkup.h"

#include <QStringList>
#include <QWizard>

#include <memory>

class ProgramHost;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QToolButton;
class QWizardPage;

// The base of the five wizards: Finnish buttons, help on every page, and a
// first page for what every page's head says.
class PageWizard : public QWizard
{
public:
    PageWizard(QWidget *parent, const ProgramHost &host, const QString &name, const QString &title, int helpContext);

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

// A colour of the page from the colour drop-down of the tag dialogs, or none:
// the browser's own. Nothing is selected at first.
class ColourChoice final : public QWidget
{
public:
    ColourChoice(const QString &name, QWidget *parent);

    // "#RRGGBB" (a system colour as the palette has it now), or empty for none.
    QString colourNumber() const;

    QComboBox *box() const { return m_box; }
    QToolButton *clearButton() const { return m_clear; }

private:
    QComboBox *m_box;
    QToolButton *m_clear;
};

// The wizard for a kind key, or null for a key it does not know.
std::unique_ptr<PageWizard> makeWizard(const QByteArray &kindKey, QWidget *parent, const ProgramHost &host);
