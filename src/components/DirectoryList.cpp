#include "DirectoryList.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

namespace {

QString nearestExistingFolder(const QString &path)
{
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
        folder = QFileInfo(folder).path();
    return folder;
}

} // namespace

TDirectoryList::TDirectoryList(QWidget *parent)
    : QTreeView(parent)
{
    header()->hide();
    setUniformRowHeights(true);
    setDirectory(QDir::currentPath());
}

void TDirectoryList::setDirectory(const QString &path)
{
    const QString folder = nearestExistingFolder(path);
    const bool moved = folder != m_directory;
    m_directory = folder;
    showCurrentFolder();
    if (moved)
        emit DirectoryChanged(m_directory);
}

void TDirectoryList::showEvent(QShowEvent *event)
{
    // The model reads and watches folders from the moment it is given a
    // root: that waits until the list is first seen, not when its dialog is
    // made at start-up.
    if (!m_model)
        createModel();
    QTreeView::showEvent(event);
    // Once the list has its size on the screen.
    QMetaObject::invokeMethod(this, &TDirectoryList::scrollToCurrentFolder, Qt::QueuedConnection);
}

void TDirectoryList::createModel()
{
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &TDirectoryList::folderLoaded);
    // The model sorts a loaded folder's rows a moment after announcing them,
    // which moves the current folder again.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &TDirectoryList::scrollToCurrentFolder,
            Qt::QueuedConnection);
    showCurrentFolder();
}

void TDirectoryList::showCurrentFolder()
{
    if (!m_model)
        return;
    const QModelIndex index = m_model->index(m_directory);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    expand(index);
    scrollToCurrentFolder();
}

void TDirectoryList::folderLoaded(const QString &folder)
{
    const QString above = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (folder == m_directory || m_directory.startsWith(above))
        scrollToCurrentFolder();
}

// Scrolling also opens the folders above it.
void TDirectoryList::scrollToCurrentFolder()
{
    if (currentIndex().isValid())
        scrollTo(currentIndex(), PositionAtCenter);
}

void TDirectoryList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    const QString folder = m_model->filePath(current);
    if (folder == m_directory)
        return;
    m_directory = folder;
    emit DirectoryChanged(m_directory);
}

#include "moc_DirectoryList.cpp"
