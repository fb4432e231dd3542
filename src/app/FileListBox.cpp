#include "FileListBox.h"

#include "ToolbarGlyphs.h"
#include "core/Exceptions.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

TFileListBox::TFileListBox(QWidget *parent)
    : QListWidget(parent)
    , m_directory(QDir::currentPath())
{
}

void TFileListBox::SetMask(const QString &mask)
{
    m_mask = mask;
    Update();
}

void TFileListBox::SetDirectory(const QString &folder)
{
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).isDir())
        throw EFileError(tr("Kansiota %1 ei ole olemassa.").arg(folder));
    m_directory = QDir(folder).absolutePath();
    Update();
}

void TFileListBox::Update()
{
    // Listed in one insertion and sorted here: a folder of thousands of pages
    // shows at once, where inserting item by item, or QDir's own sorting,
    // took several times as long.
    QStringList names;
    QDirIterator entries(m_directory, m_mask.split(QLatin1Char(';'), Qt::SkipEmptyParts), QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    clear();
    addItems(names);
    const QIcon glyph = fileGlyph();
    for (int row = 0; row < count(); ++row)
        item(row)->setIcon(glyph);
}

QString TFileListBox::FileName() const
{
    const QListWidgetItem *item = currentItem();
    return item ? QDir(m_directory).filePath(item->text()) : QString();
}
