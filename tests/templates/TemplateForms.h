#pragma once

#include "support/DocumentFiles.h"
#include "support/RunForms.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"
#include "templates/ohjattu.h"
#include "templates/tallenna.h"
#include "templates/uuspohja.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window and the dialogs, made afresh for each test as start-up
// makes them for a run, and a folder for the files.
struct TemplateForms
{
    std::unique_ptr<TestSupport::RunForms> forms;
    TMainForm *window = nullptr;
    std::unique_ptr<QTemporaryDir> files;

    void create()
    {
        files = std::make_unique<QTemporaryDir>();
        forms = std::make_unique<TestSupport::RunForms>();
        window = &forms->window();
    }

    void destroy()
    {
        forms.reset();
        window = nullptr;
    }

    QString path(const QString &name) const { return files->filePath(name); }

    TDocumentWindow *untitledDocument(const QString &text)
    {
        TDocumentWindow *document = window->CreateMDIChild(TDocumentWindow::untitledName());
        window->UpdateMenuItems(true);
        document->RichEdit1->replaceSelection(text);
        return document;
    }
};

using TestSupport::readBytes;
using TestSupport::writeBytes;
