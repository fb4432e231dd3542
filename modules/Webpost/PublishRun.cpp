/*
 * Works out which files a publish has to send, sends them, and keeps the site's stored records in
 * step with the result. plan() compares each file's size and time on disk with the stored record,
 * the constructor turns the plan into the parallel lists m_toSend and m_states, and transfer()
 * fills m_results and m_notRemoved, which finish() writes to the store. The calls must come in
 * that order, since finish() pairs results with files by their index.
 */
#include "PublishRun.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

// A path that is not an existing file keeps the default size and time of SentFile.
SentFile stateOf(const PublishItem &item)
{
    const QFileInfo info(item.localPath);
    SentFile state;
    state.localPath = info.absoluteFilePath();
    if (info.isFile()) {
        state.size = info.size();
        state.modified = info.lastModified().toMSecsSinceEpoch();
    }
    return state;
}

// A file is hidden when its own name or a folder's on the way starts with ".".
bool isHidden(const QString &relativePath)
{
    // "img/.cache/a.png" is hidden because of its middle part, "img/a.png" is not.
    const QStringList parts = relativePath.split(u'/', Qt::SkipEmptyParts);
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part.startsWith(u'.'); });
}

} // namespace

int PublishPlan::count(Change change) const
{
    return int(
        std::count_if(files.cbegin(), files.cend(), [change](const File &file) { return file.change == change; }));
}

qint64 PublishPlan::bytes(Change change) const
{
    qint64 total = 0;
    // A negative size counts as zero, so that it cannot lower the total.
    for (const File &file : files) {
        if (file.change == change)
            total += qMax<qint64>(file.state.size, 0);
    }
    return total;
}

int PublishPlan::sendCount() const
{
    return int(std::count_if(files.cbegin(), files.cend(), [this](const File &file) { return sends(file); }));
}

// Walks the files in the same order and with the same test as the PublishRun constructor, so index
// i here is also index i in toSend().
QList<qint64> PublishPlan::sendSizes() const
{
    QList<qint64> sizes;
    for (const File &file : files) {
        if (sends(file))
            sizes << qMax<qint64>(file.state.size, 0);
    }
    return sizes;
}

PublishPlan PublishRun::plan(const QString &siteName, const QList<PublishItem> &items, bool onlyChanged)
{
    PublishPlan plan;
    plan.onlyChanged = onlyChanged;
    const SentRecord record = SiteStore::sentRecord(siteName);
    for (const PublishItem &item : items) {
        // A file with no record is new. One with a record is unchanged only when the whole state
        // matches and the size is not negative.
        const SentFile state = stateOf(item);
        const auto sent = record.constFind(item.remotePath);
        PublishPlan::Change change = PublishPlan::Change::New;
        if (sent != record.cend())
            change = *sent == state && state.size >= 0 ? PublishPlan::Change::Unchanged : PublishPlan::Change::Changed;
        plan.files << PublishPlan::File{item, state, change};
    }
    return plan;
}

// The site is copied here rather than moved, because plan() reads its name in the same argument
// list and the order of evaluation is not fixed.
PublishRun::PublishRun(Site site, QByteArray secret, const QList<PublishItem> &items, bool onlyChanged)
    : PublishRun(site, std::move(secret), plan(site.name, items, onlyChanged))
{
}

PublishRun::PublishRun(Site site, QByteArray secret, const PublishPlan &plan)
    : m_site(std::move(site))
    , m_publisher(m_site.address, std::move(secret), SiteStore::knownHostsFile())
{
    // Skipped files are only counted; the others go to both lists together, so that m_states.at(i)
    // belongs to m_toSend.at(i).
    for (const PublishPlan::File &file : plan.files) {
        if (!plan.sends(file)) {
            ++m_unchanged;
            continue;
        }
        m_toSend << file.item;
        m_states << file.state;
    }
    // Noted before anything is sent, so that a crash in the middle still
    // lets the next publish find them.
    m_leftBehind = SiteStore::pendingTemporaries(m_site.name);
    // The earlier names stay in the list until finish() has learned whether they could be removed.
    QStringList pending = m_leftBehind;
    for (const PublishItem &item : std::as_const(m_toSend)) {
        const QString temporary = Publisher::temporaryName(item.remotePath);
        if (!pending.contains(temporary))
            pending << temporary;
    }
    if (pending != m_leftBehind)
        SiteStore::writePendingTemporaries(m_site.name, pending);
}

QList<PublishResult> PublishRun::transfer(Publisher::Callbacks callbacks)
{
    m_publisher.setCallbacks(std::move(callbacks));
    // A file sent again now overwrites its own temporary anyway.
    QStringList stale;
    for (const QString &temporary : std::as_const(m_leftBehind)) {
        const bool sentAgain = std::any_of(m_toSend.cbegin(), m_toSend.cend(), [&](const PublishItem &item) {
            return Publisher::temporaryName(item.remotePath) == temporary;
        });
        if (!sentAgain)
            stale << temporary;
    }
    m_results = m_publisher.publish(m_toSend);
    // After a fault that stopped the publish the server is not reachable either.
    const bool stopped = std::any_of(m_results.cbegin(), m_results.cend(), [](const PublishResult &result) {
        return result.status == PublishResult::Status::NotSent;
    });
    // When the publish stopped, the stale names are kept whole for the next run to try.
    m_notRemoved = stale.isEmpty() || stopped ? stale : m_publisher.removeTemporaries(stale);
    return m_results;
}

// The pending list is built anew from what could not be removed and what did not arrive, so the
// names of files that arrived drop out of the store.
void PublishRun::finish()
{
    SentRecord record = SiteStore::sentRecord(m_site.name);
    QStringList pending = m_notRemoved;
    for (qsizetype i = 0; i < m_results.size(); ++i) {
        const QString &remotePath = m_toSend.at(i).remotePath;
        if (m_results.at(i).status == PublishResult::Status::Sent) {
            record.insert(remotePath, m_states.at(i));
        } else {
            // What is on the server is not known any more.
            record.remove(remotePath);
            pending << Publisher::temporaryName(remotePath);
        }
    }
    SiteStore::writeSentRecord(m_site.name, record);
    SiteStore::writePendingTemporaries(m_site.name, pending);
}

QList<PublishItem> PublishRun::folderItems(const QString &folder, bool withHidden)
{
    QList<PublishItem> items;
    const QString root = QFileInfo(folder).absoluteFilePath();
    const QDir::Filters filters = QDir::Files | QDir::NoSymLinks | (withHidden ? QDir::Hidden : QDir::Filters());
    QDirIterator it(root, filters, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // With the root "/a/site", 7 characters long, "/a/site/img/x.png" is cut from position 8
        // and gives "img/x.png".
        const QString remotePath = path.mid(root.size() + 1);
        // Tested on the path below the root, so a dot in a folder above the root does not hide
        // anything.
        if (!withHidden && isHidden(remotePath))
            continue;
        items << PublishItem{path, remotePath};
    }
    // The directory iterator promises no order; sorting gives the plan and the sending a steady
    // one.
    std::sort(items.begin(), items.end(),
              [](const PublishItem &a, const PublishItem &b) { return a.remotePath < b.remotePath; });
    return items;
}

QList<PublishItem> PublishRun::fileItems(const QStringList &files)
{
    QList<PublishItem> items;
    for (const QString &file : files)
        items << PublishItem{QFileInfo(file).absoluteFilePath(), QFileInfo(file).fileName()};
    return items;
}
