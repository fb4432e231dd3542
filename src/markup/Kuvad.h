#pragma once

#include "OCB.h"

#include <QPointer>
#include <QString>

#include <optional>

class QComboBox;
class QImage;
class QLabel;
class QListWidget;
class QScrollArea;
class TDirectoryList;

// The image browser: a drive box, a folder list and a list of the folder's
// JPEG and GIF files in a chain, and a preview of the file selected. It
// inserts nothing; its callers read the chosen file after OK.
class TKuvanKatseDlg final : public TOKBottomDlg
{
    Q_OBJECT

public:
    explicit TKuvanKatseDlg(QWidget *parent = nullptr);

    QComboBox *DriveComboBox1 = nullptr;
    TDirectoryList *RzDirectoryListBox1 = nullptr;
    QListWidget *FileListBox1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblTnimi = nullptr;

    // The folder whose pictures the file list shows.
    QString Directory() const { return m_directory; }
    // Moves the folder list, and so the file list, to a folder.
    void SetDirectory(const QString &folder);
    // Full path of the file selected in the file list, or the empty text.
    QString FileName() const;

    // Also opens the browser in the folder the project panel shows.
    void FormShow() override;
    // Previews the selected file. The picture is decoded off the window's
    // thread and shown when it is ready, unless another file was chosen
    // meanwhile; the label names the file at once.
    void FileListBox1Click();
    // True while a chosen picture is still being decoded.
    bool isDecoding() const { return m_decoding; }

    // The file mask of the file list; names match in any letter case.
    static constexpr char Mask[] = "*.JPG;*.GIF";

private:
    void fillDrives();
    void showFolder(const QString &folder);
    void selectDriveOf(const QString &folder);
    // Loads the decoder and starts decoding `path` in a thread of its own;
    // false, after telling the user, when there is no decoder.
    bool LoadPreviewBitmap(const QString &path, unsigned char flag);
    void showPreview(const QImage *picture);

    QString m_directory;
    // One picture is decoded at a time; a file chosen meanwhile waits for
    // it, and only the last file chosen is decoded next.
    bool m_decoding = false;
    bool m_choiceWaiting = false;
};

extern QPointer<TKuvanKatseDlg> KuvanKatseDlg;

// The image browser as its callers use it: shown modally, the full path of
// the chosen file (empty when none is selected) after OK, nothing after a cancel.
std::optional<QString> ChooseImageFile(QWidget *dialog);
