/*
 * Builds what the project tests start from: a temporary root folder, settings in the registry,
 * recorded projects with their files, and the running windows over them. create() has to come
 * before inRoot() or start() is used, and settings before start(), so that the run finds them. The
 * two list readers at the end turn a widget's content into a QStringList that can be compared
 * whole, order included.
 */
#pragma once

#include "support/DocumentFiles.h"
#include "support/RunForms.h"

#include "app/Main.h"
#include "core/TRegistry.h"
#include "projects/ProjectStore.h"
#include "settings/SettingsKey.h"

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// A folder standing for the projects' root, and the run's windows, started
// once a test has written the settings it needs.
struct ProjectForms
{
    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<TestSupport::RunForms> forms;

    void create() { root = std::make_unique<QTemporaryDir>(); }
    void destroy()
    {
        // The windows go first, so that they no longer use the folder when QTemporaryDir deletes
        // it.
        forms.reset();
        root.reset();
    }
    void start() { forms = std::make_unique<TestSupport::RunForms>(); }
    TMainForm &window() const { return forms->window(); }
    QString inRoot(const QString &name) const { return root->filePath(name); }
};

inline void writeSettings(const QList<std::pair<QString, QString>> &values)
{
    TRegistry registry;
    // A failure here returns from this helper alone: the test is marked failed, but its caller
    // runs on.
    QVERIFY(registry.OpenKey(SettingsKey::Path, true));
    for (const auto &[name, value] : values)
        registry.WriteString(name, value);
    registry.CloseKey();
}

inline ProjectStore::ProjectRecord projectRecord(const QString &name, const QString &folder)
{
    ProjectStore::ProjectRecord record;
    record.images = QStringLiteral("kuvat");
    record.cgiBin = ProjectStore::CgiBin;
    record.oletus = QStringLiteral("index.htm");
    record.hakemisto = folder;
    record.luotu = QStringLiteral("1.2.2003");
    record.nimi = name;
    return record;
}

// A recorded project whose folder holds the given files.
inline void recordProject(const QString &name, const QString &folder, const QStringList &files = {})
{
    QDir().mkpath(folder);
    for (const QString &file : files)
        TestSupport::writeBytes(folder + "/" + file, "<P>" + file.toUtf8() + "</P>");
    ProjectStore::write(projectRecord(name, folder));
}

inline QStringList nodeCaptions(const QTreeWidget *tree)
{
    QStringList captions;
    // Top-level nodes only; whatever lies under a project's node is left out.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        captions << tree->topLevelItem(i)->text(0);
    return captions;
}

inline QStringList listed(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}
