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
    , m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setUniformRowHeights(true);
    setDirectory(QDir::currentPath());
}

void TDirectoryList::setDirectory(const QString &path)
{
    const QString folder = nearestExistingFolder(path);
    const QModelIndex index = m_model->index(folder);
    m_directory = folder;
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}

void TDirectoryList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (current.isValid())
        m_directory = m_model->filePath(current);
}

#include "moc_DirectoryList.cpp"
