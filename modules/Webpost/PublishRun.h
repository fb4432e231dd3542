#pragma once

#include "Publisher.h"
#include "SiteStore.h"

#include <memory>

// One publish to one site, in three steps: the constructor (on the thread
// that owns the store) picks the files to send and notes their temporary
// names in the store; transfer() (on any thread) removes what an earlier
// publish left behind and sends; finish() (on the store's thread again)
// records what arrived, so that the next "only changed files" publish sends
// only files whose size or time changed since.
class PublishRun final
{
public:
    PublishRun(Site site, QByteArray secret, const QList<PublishItem> &items, bool onlyChanged);

    const QList<PublishItem> &toSend() const { return m_toSend; }
    int unchangedCount() const { return m_unchanged; }

    QList<PublishResult> transfer(Publisher::Callbacks callbacks);
    void cancel() { m_publisher.cancel(); }
    void finish();

    // The files of a folder and its sub-folders, by their paths below it,
    // in name order; links to folders are not followed.
    static QList<PublishItem> folderItems(const QString &folder);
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
