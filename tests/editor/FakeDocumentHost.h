#pragma once

#include "editor/TDocumentHost.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// Stands in for the main window while a test holds it: records the status
// panels and what the document windows asked for.
class FakeDocumentHost final : public TDocumentHost
{
public:
    FakeDocumentHost() { setDocumentHost(this); }
    ~FakeDocumentHost() override { setDocumentHost(nullptr); }
    FakeDocumentHost(const FakeDocumentHost &) = delete;
    FakeDocumentHost &operator=(const FakeDocumentHost &) = delete;

    // Forgets everything recorded; for the start of each test function.
    void clear()
    {
        panels.clear();
        windowCount = 1;
        lastClosingCalls = 0;
        saved.clear();
        savedAs.clear();
        onSave = nullptr;
        onSaveAs = nullptr;
    }

    QString panel(int number) const { return panels.value(number); }

    void SetStatusText(int panel, const QString &text) override { panels[panel] = text; }
    int DocumentWindowCount() const override { return windowCount; }
    void LastDocumentClosing() override { ++lastClosingCalls; }
    void SaveDocument(TDocumentWindow *window) override
    {
        saved.append(window);
        if (onSave)
            onSave(window);
    }
    void SaveDocumentAs(TDocumentWindow *window) override
    {
        savedAs.append(window);
        if (onSaveAs)
            onSaveAs(window);
    }

    QMap<int, QString> panels;
    int windowCount = 1;
    int lastClosingCalls = 0;
    QList<TDocumentWindow *> saved;
    QList<TDocumentWindow *> savedAs;
    std::function<void(TDocumentWindow *)> onSave;
    std::function<void(TDocumentWindow *)> onSaveAs;
};
