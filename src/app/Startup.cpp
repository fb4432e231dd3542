#include "Startup.h"

#include "Main.h"
#include "SiteCheckCommand.h"
#include "SlashSource.h"
#include "ToolbarGlyphs.h"
#include "UnsavedWork.h"
#include "markup/Inputdlg.h"
#include "markup/Kuvad.h"
#include "markup/OCB.h"
#include "markup/Otsikot.h"
#include "markup/akklink.h"
#include "markup/base.h"
#include "markup/body.h"
#include "markup/jtetonlista.h"
#include "markup/jtettylista.h"
#include "markup/kappale.h"
#include "markup/kehykset.h"
#include "markup/kompakti.h"
#include "markup/kuva.h"
#include "markup/lomake.h"
#include "markup/marquee.h"
#include "markup/meta.h"
#include "markup/range.h"
#include "markup/taani.h"
#include "markup/tab.h"
#include "markup/taulukko.h"
#include "markup/tauotsikko.h"
#include "markup/tausol.h"
#include "markup/tauti.h"
#include "markup/tayttoruutu.h"
#include "markup/tekstialue.h"
#include "markup/totsikko.h"
#include "markup/valinta.h"
#include "markup/valiviiva.h"
#include "platform/Dialogs.h"
#include "platform/EarlySplash.h"
#include "platform/FirstPaint.h"
#include "platform/ShownProbe.h"
#include "platform/TApplication.h"
#include "projects/Unit2.h"
#include "projects/ptiedot.h"
#include "projects/uusip.h"
#include "settings/asetukset.h"
#include "settings/kansio.h"
#include "tarkistus.h"
#include "templates/ohjattu.h"
#include "templates/tallenna.h"
#include "templates/uuspohja.h"
#include "tietoja.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

// Qt's own texts (standard dialogs, edit menus) in Finnish like the rest.
void installFinnishQtTexts(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

// Beside the program in a build tree; share/kelmiko/help once installed
// (the program lives in lib/kelmiko/).
QString findHelpFolder()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const QString &candidate : {appDir + QStringLiteral("/help"), appDir + QStringLiteral("/../help"),
                                     appDir + QStringLiteral("/../../share/kelmiko/help")}) {
        if (QFileInfo(candidate + QStringLiteral("/index.html")).exists())
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(appDir + QStringLiteral("/help"));
}

// The windows that live for the whole run, in the order they are created.
// The main window comes first; each dialog takes the main window as parent.
struct FormCreation
{
    int order;
    void (*create)();
};

constexpr FormCreation kForms[] = {
    {1, [] { MainForm = new TMainForm; }},
    {2, [] { OKBottomDlg = new TOKBottomDlg(MainForm); }},
    {3, [] { dlgAnkklink = new TdlgAnkklink(MainForm); }},
    {4, [] { dlgValiviiva = new TdlgValiviiva(MainForm); }},
    {5, [] { dlgBase = new TdlgBase(MainForm); }},
    {6, [] { dlgBody = new TdlgBody(MainForm); }},
    {7, [] { dlgInput = new TdlgInput(MainForm); }},
    {8, [] { dlgJarjestamaton = new TdlgJarjestamaton(MainForm); }},
    {9, [] { dlgJarjestetty = new TdlgJarjestetty(MainForm); }},
    {10, [] { dlgKappale = new TdlgKappale(MainForm); }},
    {11, [] { dlgKehykset = new TdlgKehykset(MainForm); }},
    {12, [] { dlgKompakti = new TdlgKompakti(MainForm); }},
    {13, [] { dlgKuva = new TdlgKuva(MainForm); }},
    {14, [] { KuvanKatseDlg = new TKuvanKatseDlg(MainForm); }},
    {15, [] { dlgLomake = new TdlgLomake(MainForm); }},
    {16, [] { dlgMarquee = new TdlgMarquee(MainForm); }},
    {17, [] { dlgMeta = new TdlgMeta(MainForm); }},
    {18, [] { dlgUusidok = new TdlgUusidok(MainForm); }},
    {19, [] { dlgOtsikot = new TdlgOtsikot(MainForm); }},
    {20, [] { frmPtiedot = new TfrmPtiedot(MainForm); }},
    {21, [] { dlgRange = new TdlgRange(MainForm); }},
    {22, [] { dlgTaani = new TdlgTaani(MainForm); }},
    {23, [] { dlgTab = new TdlgTab(MainForm); }},
    {24, [] { dlgTaulukko = new TdlgTaulukko(MainForm); }},
    {25, [] { dlgTauotsi = new TdlgTauotsi(MainForm); }},
    {26, [] { dlgTausol = new TdlgTausol(MainForm); }},
    {27, [] { dlgTauti = new TdlgTauti(MainForm); }},
    {28, [] { dlgTayttoruutu = new TdlgTayttoruutu(MainForm); }},
    {29, [] { dlgTekstialue = new TdlgTekstialue(MainForm); }},
    {30, [] { AboutBox = new TAboutBox(MainForm); }},
    {31, [] { dlgOtsikko = new TdlgOtsikko(MainForm); }},
    {32, [] { dlgValinta = new TdlgValinta(MainForm); }},
    {33, [] { dlgAsetukset = new TdlgAsetukset(MainForm); }},
    {34, [] { dlgUusProjekti = new TdlgUusProjekti(MainForm); }},
    {35, [] { dlgAvaaProj = new TdlgAvaaProj(MainForm); }},
    {36, [] { dlgKansio = new TdlgKansio(MainForm); }},
    {37, [] { dlgTallenna = new TdlgTallenna(MainForm); }},
    {38, [] { dlgUusidok1 = new TdlgUusidok1(MainForm); }},
    {39, [] { frmTarkistus = new TfrmTarkistus(MainForm); }},
};

constexpr bool inCreationOrder()
{
    for (std::size_t i = 1; i < std::size(kForms); ++i) {
        if (kForms[i - 1].order >= kForms[i].order)
            return false;
    }
    return true;
}
static_assert(inCreationOrder(), "windows are created in their order numbers, each once");

// Nothing of the run can go on without its windows.
void endWithoutWindows(const std::exception &error)
{
    TApplication::ShowException(error);
    delete MainForm;
    delete std::exchange(Startup::Splash, nullptr);
    EarlySplash::close();
}

} // namespace

namespace Startup {

QWidget *Splash = nullptr;

void createMainForm()
{
    std::begin(kForms)->create();
}

void createDialogs()
{
    for (auto form = std::next(std::begin(kForms)); form != std::end(kForms); ++form)
        form->create();
}

void createForms()
{
    createMainForm();
    createDialogs();
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int run(int argc, char *argv[])
{
    // For scripts: prints and ends, with no display and no window.
    if (SiteCheckCommand::isAsked(argc, argv))
        return SiteCheckCommand::run(argc, argv);
    EarlySplash::adopt();
    if (!hasDisplay()) {
        std::fputs("Kelmiko tarvitsee graafisen näytön, mutta DISPLAY- tai WAYLAND_DISPLAY-muuttujaa ei ole "
                   "asetettu.\nKelmiko needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n",
                   stderr);
        return 1;
    }
    // The preview's web engine refuses to start as root without this. The
    // shared OpenGL contexts it also needs are made with the first preview.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    TApplication app(argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    UnsavedWork::endRunOnSignals(&app);
    // On the screen before anything slow: everything below happens under it.
    auto *splash = new TSplash;
    Splash = splash;
    splash->showPainted();
    ShownProbe::report("splash-painted");
    installFinnishQtTexts(app);
    Dialogs::setHelpFolder(findHelpFolder());

    // The run ends when the main window has closed for good, whatever other
    // windows (help) are still open.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        createMainForm();
    } catch (const std::exception &error) {
        endWithoutWindows(error);
        return 1;
    }
    QObject::connect(MainForm, &TMainForm::Closed, &app, [] { QCoreApplication::exit(0); });
    MainForm->CommandLine = QCoreApplication::arguments().mid(1);
    MainForm->show();
    UnsavedWork::offerLeftoversWhenShown(MainForm);
    ShownProbe::watch(MainForm);
    // The dialogs show nothing until their commands run: they are made, in
    // their order, once the main window is on the screen and before the
    // event loop takes the user's first key or click.
    FirstPaint::then(MainForm, [] {
        try {
            createDialogs();
        } catch (const std::exception &error) {
            endWithoutWindows(error);
            QCoreApplication::exit(1);
            return;
        }
        ShownProbe::report("dialogs-made");
    });
    const int result = app.exec();
    delete MainForm;
    UnsavedWork::endRun();
    return result;
}

} // namespace Startup
