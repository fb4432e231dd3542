#pragma once

#include "Publisher.h"
#include "SiteStore.h"

#include <memory>

// What a publish will do with each chosen file, shown to the user before
// anything is sent: new to the site, changed since it was last sent, or
// as it was then.
struct PublishPlan
{
    enum class Change { New, Changed, Unchanged };
    struct File
    {
        PublishItem item;
        SentFile state; // as the file was when the plan was made
        Change change = Change::New;
    };

    QList<File> files;
    bool onlyChanged = true; // unchanged files are then left out

    bool sends(const File &file) const { return !onlyChanged || file.change != Change::Unchanged; }
    int count(Change change) const;
    qint64 bytes(Change change) const;
    int sendCount() const;
    // The sizes of the files it sends, in the order they go.
    QList<qint64> sendSizes() const;
};

// One publish to one site, in three steps: the constructor (on the thread
// that owns the store) picks the files to send and notes their temporary
// names in the store; transfer() (on any thread) removes what an earlier
// publish left behind and sends; finish() (on the store's thread again)
// records what arrived, so that the next "only changed files" publish sends
// only files whose size or time changed since.
class PublishRun final
{
public:
    // Sends what the plan sends, the files as they were when it was made.
    PublishRun(Site site, QByteArray secret, const PublishPlan &plan);
    PublishRun(Site site, QByteArray secret, const QList<PublishItem> &items, bool onlyChanged);

    // Compares the items with what the last publishes to the site sent.
    static PublishPlan plan(const QString &siteName, const QList<PublishItem> &items, bool onlyChanged);

    const QList<PublishItem> &toSend() const { return m_toSend; }
    int unchangedCount() const { return m_unchanged; }

    QList<PublishResult> transfer(Publisher::Callbacks callbacks);
    void cancel() { m_publisher.cancel(); }
    void finish();

    // The files of a folder and its sub-folders, by their paths below it,
    // in name order; links to folders are not followed. Files and folders
    // whose names start with "." (keys, passwords, version control) only
    // when asked for.
    static QList<PublishItem> folderItems(const QString &folder, bool withHidden = false);
    // Single files, each to the remote folder itself.
    static QList<PublishItem> fileItems(const QStringList &files);

private:
    Site m_site;
    Publisher m_publisher;
    QList<PublishItem> m_toSend;
    QList<SentFile> m_states; // of m_toSend, as they were picked
    QStringList m_leftBehind; // temporaries of earlier publishes
    QStringList m_notRemoved;
    QList<PublishResult> m_results;
    int m_unchanged = 0;
};
