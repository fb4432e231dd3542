// The project store over any settings file: every project it lists can be
// read, the list is in order, and a listed project can be recorded again and
// reads back as written.
#include "FuzzCheck.h"

#include "core/TRegistry.h"
#include "platform/Dialogs.h"
#include "projects/ProjectStore.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

QString configFolder()
{
    static const QString folder = scratchFile(QStringLiteral("config"));
    return folder;
}

// The store lives under XDG_CONFIG_HOME, a folder of this run that goes
// with it; a damaged store is set aside with a notice nobody is here to read.
void prepare()
{
    static const bool prepared = [] {
        const QString folder = configFolder();
        QDir().mkpath(folder);
        std::atexit([] { QDir(configFolder()).removeRecursively(); });
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        Dialogs::Handlers quiet = Dialogs::handlers();
        quiet.messageBox = [](const QString &, const QString &, QMessageBox::Icon, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        };
        Dialogs::setHandlers(quiet);
        return true;
    }();
    (void)prepared;
}

void writeStore(const QByteArray &bytes)
{
    const QString path = TRegistry::storePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    prepare();
    writeStore(fuzzBytes(data, size));
    const std::optional<QStringList> names = ProjectStore::names();
    if (!names)
        return 0;
    for (qsizetype i = 1; i < names->size(); ++i)
        FUZZ_CHECK(QString::compare(names->at(i - 1), names->at(i), Qt::CaseInsensitive) <= 0);
    for (const QString &name : *names) {
        FUZZ_CHECK(ProjectStore::exists(name));
        FUZZ_CHECK(ProjectStore::read(name));
    }
    if (!names->isEmpty()) {
        ProjectStore::ProjectRecord again = *ProjectStore::read(names->first());
        again.nimi = names->first();
        ProjectStore::write(again);
        const std::optional<ProjectStore::ProjectRecord> back = ProjectStore::read(names->first());
        FUZZ_CHECK(back);
        FUZZ_CHECK(back->images == again.images && back->oletus == again.oletus && back->hakemisto == again.hakemisto
                   && back->luotu == again.luotu && back->nimi == again.nimi && back->cgiBin == again.cgiBin);
    }
    return 0;
}
