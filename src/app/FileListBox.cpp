#include "FileListBox.h"

#include "ToolbarGlyphs.h"
#include "platform/Exceptions.h"

#include <QDir>
#include <QFileInfo>

TFileListBox::TFileListBox(QWidget *parent)
    : QListWidget(parent), m_directory(QDir::currentPath())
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
    clear();
    const QStringList filters = m_mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QDir folder(m_directory);
    const QIcon glyph = fileGlyph();
    for (const QString &name : folder.entryList(filters, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        addItem(new QListWidgetItem(glyph, name));
}

QString TFileListBox::FileName() const
{
    const QListWidgetItem *item = currentItem();
    return item ? QDir(m_directory).filePath(item->text()) : QString();
}
