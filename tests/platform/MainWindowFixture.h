#pragma once

#include "support/DocumentFiles.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A shown main window and a folder of pages for one test function; called
// from the test's init() and cleanup() after and before TestCase's own.
class MainWindowFixture final
{
public:
    void setUp()
    {
        m_files = std::make_unique<QTemporaryDir>();
        m_window = std::make_unique<TMainForm>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The test's edits are thrown away without a question.
    void tearDown()
    {
        TestSupport::discardUnsavedDocuments(*m_window);
        m_window.reset();
    }

    TMainForm &window() { return *m_window; }
    QTemporaryDir &files() { return *m_files; }

    QString page(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files->filePath(name);
        TestSupport::writeBytes(path, bytes);
        return path;
    }

    static void typeAtTheEnd(TDocumentWindow *document, const QString &text)
    {
        document->RichEdit1->setCaretPosition(document->RichEdit1->length());
        document->RichEdit1->replaceSelection(text);
    }

private:
    std::unique_ptr<TMainForm> m_window;
    std::unique_ptr<QTemporaryDir> m_files;
};
