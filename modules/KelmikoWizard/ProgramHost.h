#pragma once

#include "PageMarkup.h"

#include <QString>

class QDialog;
class QObject;
class QWidget;

// The main window of the program that called the wizard, reached only by
// the meta-calls its call site documents (templates/WizardModule.h).
class ProgramHost final
{
public:
    // The nearest of the dialog and its parents that answers every call;
    // null when there is none.
    static QObject *find(QWidget *dialog);
    explicit ProgramHost(QObject *mainWindow);

    void openNewPage(const QString &text) const;
    QString stringResource(int id) const;
    QString dateTimeText() const;
    int showModal(QDialog *dialog) const;
    void showHelp(int context) const;

    // The program's pieces for the pages, with the time of this moment.
    PageMarkup::PageStyle pageStyle() const;

private:
    QObject *m_window;
};
