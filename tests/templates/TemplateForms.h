#pragma once

#include "support/DocumentFiles.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"
#include "templates/ohjattu.h"
#include "templates/tallenna.h"
#include "templates/uuspohja.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window and the dialogs of new pages and save as, made afresh for
// each test as start-up makes them for a run, and a folder for the files.
struct TemplateForms
{
    std::unique_ptr<TMainForm> window;
    std::unique_ptr<QTemporaryDir> files;

    void create()
    {
        files = std::make_unique<QTemporaryDir>();
        window = std::make_unique<TMainForm>();
        dlgUusidok = new TdlgUusidok(window.get());
        dlgTallenna = new TdlgTallenna(window.get());
        dlgUusidok1 = new TdlgUusidok1(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void destroy()
    {
        TestSupport::discardUnsavedDocuments(*window);
        window.reset();
        dlgUusidok = nullptr;
        dlgTallenna = nullptr;
        dlgUusidok1 = nullptr;
    }

    QString path(const QString &name) const { return files->filePath(name); }

    TDocumentWindow *untitledDocument(const QString &text)
    {
        TDocumentWindow *document = window->CreateMDIChild(TDocumentWindow::untitledName());
        window->UpdateMenuItems(true);
        document->RichEdit1->insertPlainText(text);
        return document;
    }
};

using TestSupport::readBytes;
using TestSupport::writeBytes;
