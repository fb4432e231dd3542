#include "support/TestSupport.h"

#include "platform/Modules.h"

#include <QDir>
#include <QLibrary>

// Every run-time module the build makes loads with all of its symbols bound
// at once, from its own libraries alone: the program exports nothing, so a
// symbol neither defines would end the program the first time it is used.
class tst_ModuleSymbols : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void everyModuleResolvesAllItsSymbols_data()
    {
        QTest::addColumn<QString>("path");
        const QDir folder(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
        const QStringList modules = folder.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
        QVERIFY2(modules.contains(QStringLiteral("Webpost.so")), qPrintable(modules.join(u' ')));
        for (const QString &module : modules)
            QTest::newRow(qPrintable(module)) << folder.filePath(module);
    }

    void everyModuleResolvesAllItsSymbols()
    {
        QFETCH(QString, path);
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        library.unload();
    }

    // The program's own loader binds everything at load time too, so a
    // broken module is a clear load error rather than a crash mid-call.
    void theLoaderRefusesAModuleWithAnUnresolvedSymbol()
    {
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_UNRESOLVED_MODULE_DIR));
        Modules::Module module(QStringLiteral("KelmikoUnresolved"));
        QVERIFY(!module.isLoaded());
        QVERIFY2(module.errorString().contains(QLatin1String("undefinedInAnyLibrary")),
                 qPrintable(module.errorString()));
    }
};

KELMIKO_TEST_MAIN(tst_ModuleSymbols)
#include "tst_modulesymbols.moc"
