#pragma once

#include <QListWidget>
#include <QString>

// A list of the ordinary files of one folder that match a mask
// ("*.htm;*.html"), each with a file glyph. Its folder is the panel folder
// of the main window.
class TFileListBox final : public QListWidget
{
    Q_OBJECT

public:
    explicit TFileListBox(QWidget *parent = nullptr);

    QString Mask() const { return m_mask; }
    void SetMask(const QString &mask);

    QString Directory() const { return m_directory; }
    // Points the list at a folder; an empty text leaves it where it is.
    // Throws EFileError for a folder that does not exist, keeping its own.
    void SetDirectory(const QString &folder);
    // Reads the folder again.
    void Update();

    // Full path of the selected file, or an empty text.
    QString FileName() const;

private:
    QString m_mask;
    QString m_directory;
};
