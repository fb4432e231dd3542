#pragma once

#include <QTreeView>

class QFileSystemModel;

// The folder tree of the file system, folders only, in which the user moves
// up and down; its value is the current folder as a full path.
class TDirectoryList final : public QTreeView
{
    Q_OBJECT

public:
    explicit TDirectoryList(QWidget *parent = nullptr);

    QString Directory() const { return m_directory; }
    // A folder that does not exist selects the nearest one above it that does.
    void setDirectory(const QString &path);

signals:
    // The user or setDirectory moved to another folder.
    void DirectoryChanged(const QString &folder);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void showEvent(QShowEvent *event) override;

private:
    void createModel();
    // Selects m_directory in the tree once the tree has its model, opens it
    // and scrolls it into view.
    void showCurrentFolder();
    // The model lists a folder's sub-folders after the folder was asked
    // for: rows arriving above the chosen folder would push it out of sight.
    void folderLoaded(const QString &folder);
    void scrollToCurrentFolder();

    QFileSystemModel *m_model = nullptr;
    QString m_directory;
};
