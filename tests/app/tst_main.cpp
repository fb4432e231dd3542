/*
 * Tests the main window from start to exit: its menus and toolbar, which commands are enabled, the
 * settings it reads and stores, the recent files and the ways of opening a page. Tests show a
 * window, act through its actions, buttons or sent events, and read its documents, status panels
 * and captions. Settings meant for a start are written before the window shows, and what an exit
 * stores is read after closeWindow(). Expectations for dialogs and messages go into script()
 * before the action that needs them. Opening by drop or command line finishes in the event loop,
 * so those tests wait.
 */
#include "support/DocumentFiles.h"
#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "app/FindReplace.h"
#include "app/MainMenuTable.h"
#include "app/ToolbarGlyphs.h"
#include "components/Jresfix.h"
#include "editor/TDocumentWindow.h"
#include "platform/TRegistry.h"
#include "settings/SettingsKey.h"
#include "settings/asetukset.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

// The commands UpdateMenuItems switches, as the program's users know them.
const QStringList SwitchedFileEditViewWindowItems{
    "FileCloseItem", "FileSaveItem", "FileSaveAsItem", "mnuTulosta", "mnuTAsetukset",
    "mnuPeruuta", "CutItem", "CopyItem", "PasteItem", "mnuValitseK", "mnuEtsi", "mnuKorvaa",
    "mnuSelaimessa",
    "WindowCascadeItem", "WindowTileItem", "WindowArrangeItem", "WindowMinimizeItem"};
// The tool buttons it switches, 22 of the window's 30; the other eight keep the state they have.
const QStringList SwitchedButtons{
    "btnSulje", "btnSave", "btnTulosta", "btnSuljeP", "btnPoisP", "btnCopy", "btnPaste", "btnCut",
    "btnUndo", "btnFind", "btnSelaimessa", "btnVari", "btnOtsikko", "btnAani", "btnLomake", "btnTaulukko",
    "btnMarquee", "btnPvm", "btnKommentti", "btnAlku", "btnLinkki", "btnKuva"};

// Prepares stored settings for a start, so it has to run before the window is shown. OpenKey with
// true creates the key when it is missing, and the key is closed again before the program opens
// it.
void writeSettings(const std::function<void(TRegistry &)> &write)
{
    TRegistry registry;
    QVERIFY(registry.OpenKey(SettingsKey::Path, true));
    write(registry);
    registry.CloseKey();
}

// Opens the settings key for reading; null when it does not exist.
std::unique_ptr<TRegistry> storedSettings()
{
    auto registry = std::make_unique<TRegistry>();
    if (!registry->OpenKey(SettingsKey::Path, false))
        return nullptr;
    return registry;
}

// Returns an empty path when the file cannot be made. Destroying the QFile closes it, so the text
// is written before the caller opens the page. An existing file of that name is overwritten, which
// lets tests use the same name in the shared folder.
QString writeHtmlFile(const QString &folder, const QString &name)
{
    const QString path = folder + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("<HTML></HTML>\n");
    return path;
}

// The items of a menu that are commands (no separators, no sub-menus), depth first.
QList<QAction *> commandsOf(const QMenu *menu)
{
    // A sub-menu's commands take the place of its own entry, so the list keeps the order in which
    // a reader of the opened menus meets them.
    QList<QAction *> commands;
    for (QAction *action : menu->actions()) {
        if (action->menu())
            commands += commandsOf(action->menu());
        else if (!action->isSeparator())
            commands.append(action);
    }
    return commands;
}

// Plays a drop with two events, the enter event that has to be accepted and then the drop itself.
// The mime data lives only in this function, so work that the window puts off has to have taken
// the URLs by then; callers wait for its outcome.
void dropUrls(TMainForm &window, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

class tst_Main : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TMainForm> window;
    QTemporaryDir files;

    // Replaces the member window and hands out a reference that is good until window is reset. A
    // function with a result cannot use QVERIFY, so a window that is not exposed is recorded as a
    // failure and returned all the same.
    TMainForm &shownWindow()
    {
        window = std::make_unique<TMainForm>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            QTest::qFail("the main window was never exposed", __FILE__, __LINE__);
        return *window;
    }

    // Ends the run as the user does and leaves what was stored.
    void closeWindow()
    {
        // close() returns false when the window refuses, and the window is then left for cleanup.
        // A test that goes on to read stored settings needs this call, because they are written on
        // the way out.
        QVERIFY(window->close());
        window.reset();
    }

private slots:
    void cleanup()
    {
        window.reset();
        TestCase::cleanup();
    }

    void topLevelMenus()
    {
        TMainForm &w = shownWindow();
        QStringList names, captions;
        for (QAction *action : w.menuBar()->actions()) {
            names << action->objectName();
            captions << action->text();
        }
        QCOMPARE(names, QStringList({"File1", "Edit1", "Nyt1", "mnuLisaa", "mnuTyokalut", "Window1", "Help1"}));
        QCOMPARE(captions, QStringList({"&Tiedosto", "&Muokkaa", "&Näytä", "&Lisää", "Työ&kalut", "&Ikkuna", "&Apua"}));
        QCOMPARE(w.Action("File1")->statusTip(), QString("Tiedostoon liittyvät komennot"));
    }

    // Each row names the menu that holds the item directly, so the table item is looked for in its
    // sub-menu and not in mnuLisaa. enabled is the state before any document: cut is off, while
    // arrange is on until UpdateMenuItems(false) switches it.
    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("new") << "FileNewItem" << "File1" << "&Uusi..." << "Luo uuden tyhjän tiedoston" << "Ctrl+N"
                             << true;
        QTest::newRow("save as") << "FileSaveAsItem" << "File1" << "Tallenna Nimellä..."
                                 << "Tallentaa aktiivisen tiedoston uudella nimellä..." << "" << false;
        QTest::newRow("close project") << "mnuSuljeProjekti" << "File1" << "Sulje Projekti" << "" << "" << false;
        QTest::newRow("exit") << "FileExitItem" << "File1" << "&Lopeta" << "Sulkee ohjelman" << "Ctrl+Q" << true;
        QTest::newRow("cut") << "CutItem" << "Edit1" << "Leikkaa" << "Leikkaa leikepöydälle" << "Ctrl+X" << false;
        QTest::newRow("select all") << "mnuValitseK" << "Edit1" << "Valitse Kaikki" << "Valitse kaikki teksti"
                                    << "Ctrl+A" << false;
        QTest::newRow("settings") << "mnuAsetukset" << "Nyt1" << "&Asetukset..." << "Näytä asetukset valintaikkuna"
                                  << "" << true;
        QTest::newRow("skeleton") << "mnuAlkurunko" << "mnuLisaa" << "Alkurunko" << "Lisää HTML alkurunko" << "F5"
                                  << false;
        QTest::newRow("table") << "mnuTaulukko" << "Talukonmerkit1" << "Taulukko..." << "Taulukon luonti" << ""
                               << false;
        QTest::newRow("square root") << "mnuNelinjuuri" << "Matemaattisetmerkit1" << "Neliönjuuri" << "" << ""
                                     << false;
        QTest::newRow("arrange") << "WindowArrangeItem" << "Window1" << "Järjestä &Ikonit"
                                 << "Järjetää ikoneina olevat ikkunat alareunaan" << "" << true;
        QTest::newRow("about") << "HelpAboutItem" << "Help1" << "&Tietoja Ohjelmasta" << "Tietoja ohjelmasta" << ""
                               << true;
    }

    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, menu);
        TMainForm &w = shownWindow();
        QAction *action = w.Action(name);
        QVERIFY(action);
        QVERIFY(w.findChild<QMenu *>(menu)->actions().contains(action));
        // QTEST compares with the column of the given name in the current row, so these four
        // columns need no QFETCH.
        QTEST(action->text(), "caption");
        QTEST(action->statusTip(), "hint");
        QTEST(action->shortcut().toString(), "shortcut");
        QTEST(action->isEnabled(), "enabled");
    }

    void insertMenuHoldsTheMarkupCommandsInOrder()
    {
        TMainForm &w = shownWindow();
        const QList<QAction *> commands = commandsOf(w.findChild<QMenu *>("mnuLisaa"));
        QCOMPARE(commands.size(), 85);
        QCOMPARE(commands.first()->objectName(), QString("PvmKlo1"));
        QCOMPARE(commands.last()->objectName(), QString("mnuVrinumero"));
        QStringList subMenus;
        for (QAction *action : w.findChild<QMenu *>("mnuLisaa")->actions()) {
            if (action->menu())
                subMenus << action->text();
        }
        QCOMPARE(subMenus, QStringList({"HTML runkoja", "Alueelliset merkit", "Loogisen fontin tyylit",
                                        "Fyysisen fontin tyylit", "Lista yms. merkit", "Lomake merkit",
                                        "Talukon merkit", "Matemaattiset merkit"}));
        QCOMPARE(w.findChild<QMenu *>("Listaymsmerkit1")->actions().size(), 20); // 17 items, 3 lines
    }

    void updateMenuItemsSwitchesExactlyTheDocumentCommands()
    {
        TMainForm &w = shownWindow();
        QStringList expectedItems = SwitchedFileEditViewWindowItems;
        for (QAction *action : commandsOf(w.findChild<QMenu *>("mnuLisaa")))
            expectedItems << action->objectName();
        QCOMPARE(expectedItems.size(), 102);
        QCOMPARE(SwitchedButtons.size(), 22);

        // Hidden items (the free recent-file places) never count as enabled.
        QList<QAction *> actions = w.findChildren<QAction *>();
        actions.removeIf([](const QAction *action) { return !action->isVisible(); });
        const QList<QToolButton *> buttons = w.findChildren<QToolButton *>(QRegularExpression("^btn"));
        QCOMPARE(buttons.size(), 30);
        // Everything is enabled first, because some items start out disabled, such as
        // mnuSuljeProjekti, which UpdateMenuItems does not touch. Only then does the set found
        // disabled afterwards equal the set it switches.
        for (QAction *action : actions)
            action->setEnabled(true);
        for (QToolButton *button : buttons)
            button->setEnabled(true);

        w.UpdateMenuItems(false);
        QStringList disabledItems, disabledButtons;
        for (QAction *action : actions) {
            if (!action->isEnabled())
                disabledItems << action->objectName();
        }
        for (QToolButton *button : buttons) {
            if (!button->isEnabled())
                disabledButtons << button->objectName();
        }
        disabledItems.sort();
        expectedItems.sort();
        QCOMPARE(disabledItems, expectedItems);
        disabledButtons.sort();
        QStringList expectedButtons = SwitchedButtons;
        expectedButtons.sort();
        QCOMPARE(disabledButtons, expectedButtons);

        w.UpdateMenuItems(true);
        for (QAction *action : actions)
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    }

    void designStateBeforeAnyDocument()
    {
        TMainForm &w = shownWindow();
        for (const QString &name : SwitchedButtons)
            QVERIFY2(!w.Button(name)->isEnabled(), qPrintable(name));
        QVERIFY(w.Button("btnAvaa")->isEnabled());
        // Tile is enabled here while other switched items such as mnuSelaimessa are not: the start
        // is a state of its own, which UpdateMenuItems(false) does not reproduce, as it turns Tile
        // off too.
        QVERIFY(w.Action("WindowTileItem")->isEnabled());
        QVERIFY(!w.Action("mnuSelaimessa")->isEnabled());
        QVERIFY(w.Action("mnuProjektiIkkuna")->isChecked());
        QVERIFY(!w.Action("MRUSeparator")->isVisible());
        QCOMPARE(w.windowTitle(), QString("Kelmiko 2.0"));
        // Every context-menu item works without a document.
        for (QMenu *popup : {w.PopupMenu1, w.PopupMenu2, w.PopupMenu3})
            for (QAction *action : popup->actions())
                QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        QCOMPARE(w.PopupMenu2->actions().size(), 3);
    }

    void toolbarButtons()
    {
        TMainForm &w = shownWindow();
        QToolButton *button = w.Button("btnPvm");
        QCOMPARE(button->size(), QSize(25, 25));
        QVERIFY(button->autoRaise());
        QCOMPARE(button->toolTip(), QString("Lisää paivämäärä"));
        QCOMPARE(button->statusTip(), button->toolTip());
        QCOMPARE(button->parentWidget()->objectName(), QString("Panel5"));
        // Each button its own picture, drawn for plain and for dense screens.
        QSet<QByteArray> pictures;
        // A set drops equal entries, so a total equal to the number of rows proves that no two
        // buttons share a picture. The byte array copies the pixels, since the image is gone at
        // the end of each pass.
        for (const MainMenuTable::ButtonRow &row : MainMenuTable::buttonRows()) {
            const QIcon icon = w.Button(row.name)->icon();
            QVERIFY2(icon.availableSizes() == QList<QSize>({QSize(20, 20), QSize(40, 40)}), row.name);
            const QImage picture = icon.pixmap(QSize(20, 20)).toImage();
            pictures.insert(QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()));
        }
        QCOMPARE(pictures.size(), qsizetype(MainMenuTable::buttonRows().size()));
        QCOMPARE(w.findChild<QWidget *>("Panel3")->height(), 70);
        QCOMPARE(w.findChild<QWidget *>("Panel4")->width(), 191);
        // Two rows in each panel: the first button of the bottom row sits below the first of the top row.
        QCOMPARE(w.Button("btnUusi")->x(), w.Button("btnClose")->x());
        QVERIFY(w.Button("btnUusi")->y() > w.Button("btnClose")->y());
        QCOMPARE(w.Button("btnOtsikko")->x(), w.Button("btnCopy")->x());
    }

    void windowsShowTheProgramsIcon()
    {
        TMainForm &w = shownWindow();
        w.OpenFile(writeHtmlFile(files.path(), "sivu.htm"), false);
        // QIcon has no comparison of its own, so the same 32 by 32 rendering is compared pixel by
        // pixel. The size check rules out an empty picture, which would equal another empty one.
        const QImage icon = applicationIcon().pixmap(QSize(32, 32)).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(w.windowIcon().pixmap(QSize(32, 32)).toImage(), icon);
        QCOMPARE(w.ActiveDocument()->subWindow()->windowIcon().pixmap(QSize(32, 32)).toImage(), icon);
    }

    void helpCommands()
    {
        TMainForm &w = shownWindow();
        QTest::mouseClick(w.Button("btnHelp"), Qt::LeftButton);
        w.Action("mnuAvusteInx")->trigger();
        w.Action("mnuHelpHelp")->trigger();
        QCOMPARE(script().helpRequests.size(), 3);
        QCOMPARE(script().helpRequests[0].command, Dialogs::HelpCommand::Contents);
        QCOMPARE(script().helpRequests[1].command, Dialogs::HelpCommand::Contents);
        QCOMPARE(script().helpRequests[2].command, Dialogs::HelpCommand::HelpOnHelp);
    }

    // Every item, button and pop-up item runs a command, except these that are
    // not built yet. Each command built takes its names off this list.
    void onlyCommandsNotBuiltYetRunNothing()
    {
        // An empty list demands that every row runs something. A new row without a command fails
        // the test until its name is added here.
        const QStringList notBuiltYet{};
        using namespace MainMenuTable;
        QStringList runNothing;
        for (const MenuRow &row : menuRows()) {
            if (row.kind == Kind::Item && !row.run)
                runNothing << row.name;
        }
        for (const ButtonRow &row : buttonRows()) {
            // A button row has no command of its own: runs names the menu row whose command it
            // shares, and a name with no such row fails at once.
            const MenuRow *item = menuRow(QString::fromUtf8(row.runs));
            QVERIFY2(item, row.name);
            if (!item->run)
                runNothing << row.name;
        }
        for (const PopupRow &row : popupRows()) {
            // A pop-up row either names a menu row in runs or, with an empty name, brings its own
            // run. The menu row wins when both are given, and a name that matches no row is an
            // error, not a missing command.
            const MenuRow *item = *row.runs ? menuRow(QString::fromUtf8(row.runs)) : nullptr;
            QVERIFY2(item || !*row.runs, row.name);
            if (!(item ? item->run : row.run))
                runNothing << row.name;
        }
        QCOMPARE(runNothing, notBuiltYet);
    }

    void settingsCommandsShowTheSettingsDialog()
    {
        TestSupport::RunForms forms;
        TMainForm &w = forms.window();
        // The dialog opens inside the trigger or click, so each of the two ways needs its own
        // answer in the script beforehand.
        script().expectDialog("dlgAsetukset", TestSupport::reject());
        w.Action("mnuAsetukset")->trigger();
        script().expectDialog("dlgAsetukset", TestSupport::reject());
        QTest::mouseClick(w.Button("btnAsetukset"), Qt::LeftButton);
        script().verifyAllUsed();
    }

    // The shortcuts users know from their other programs, typed where the
    // user types: each runs its menu item, whose handler then does its work.
    void usualShortcutsRunTheirMenuItems()
    {
        TestSupport::RunForms forms;
        TMainForm &w = forms.window();
        const QString path = writeHtmlFile(files.path(), "sivu.htm");
        w.OpenFile(path, false);
        // An unsaved edit gives Ctrl+S something to write; the end of the test looks for this word
        // in the file. The save also comes before Ctrl+W, so closing the document asks nothing.
        w.ActiveDocument()->RichEdit1->replaceSelection("tallennettu ");
        struct Shortcut
        {
            QKeySequence keys;
            const char *item;
            std::function<void()> expect; // the script of what the handler asks
        };
        // The order is part of the test: everything that needs the document or the window comes
        // before Ctrl+W and Ctrl+Q, which take them away. An empty expect means that the handler
        // has no question to be answered.
        const Shortcut shortcuts[] = {
            {Qt::CTRL | Qt::Key_N, "FileNewItem", [&] { script().expectDialog("dlgUusidok", TestSupport::reject()); }},
            {Qt::CTRL | Qt::Key_O, "FileOpenItem", [&] { script().expectOpenFile(QString()); }},
            {Qt::CTRL | Qt::Key_P, "mnuTulosta", [&] { script().expectPrint(false); }},
            {Qt::CTRL | Qt::Key_S, "FileSaveItem", {}},
            {Qt::CTRL | Qt::Key_F, "mnuEtsi", {}},
            {Qt::CTRL | Qt::Key_H, "mnuKorvaa", {}},
            {Qt::Key_F1, "mnuAvusteInx", {}},
            {Qt::CTRL | Qt::Key_W, "FileCloseItem", {}},
            {Qt::CTRL | Qt::Key_Q, "FileExitItem", {}},
        };
        for (const Shortcut &shortcut : shortcuts) {
            QAction *action = w.Action(shortcut.item);
            QCOMPARE(action->shortcut(), shortcut.keys);
            // Ctrl+F and Ctrl+H leave the find and replace dialogs open, and the keyboard may be
            // in them, so the main window is made active again before each shortcut.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QSignalSpy triggered(action, &QAction::triggered);
            if (shortcut.expect)
                shortcut.expect();
            QWidget *typedIn = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
            QTest::keySequence(typedIn, shortcut.keys);
            QVERIFY2(triggered.size() == 1, shortcut.item);
            script().verifyAllUsed();
            // A check that fails inside a called function returns only from there, so the loop
            // asks for the result itself; otherwise later shortcuts would run on a state already
            // wrong.
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(script().fileRequests.size(), 1);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("tallennettu "));
        QVERIFY(w.FindDialog1->isVisible());
        QVERIFY(w.ReplaceDialog1->isVisible());
        QCOMPARE(script().helpRequests.size(), 1);
        QCOMPARE(script().helpRequests[0].command, Dialogs::HelpCommand::Contents);
        QCOMPARE(w.DocumentWindowCount(), 0);
        QVERIFY(!w.isVisible());
    }

    void fontFixerActsWhenTheWindowFirstShows()
    {
        window = std::make_unique<TMainForm>();
        int screenReadings = 0;
        // The source goes in between construction and show(), so the counter sees the very first
        // reading. 0 before show() and 1 after it place the work at the first showing.
        window->JResFix1->setPixelsPerInchSource([&] {
            ++screenReadings;
            return 96;
        });
        QCOMPARE(screenReadings, 0);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(screenReadings, 1);
        // The dialogs' requests find it done.
        TJResFix::FixMainWindow();
        QCOMPARE(screenReadings, 1);
    }

    void hintsGoToPanelFourOnly()
    {
        TMainForm &w = shownWindow();
        w.SetStatusText(1, "Rivi 3");
        // The tip is sent to a button and not to the window: Qt passes it up through the button's
        // parents, as it does with the hint of a widget under the mouse.
        QStatusTipEvent tip("Avaa dokumentti");
        QApplication::sendEvent(w.Button("btnAvaa"), &tip);
        QCOMPARE(w.StatusText(4), QString("Avaa dokumentti"));
        QCOMPARE(w.StatusText(1), QString("Rivi 3"));
        QVERIFY(w.findChildren<QLabel *>().size() >= 4);
        QStatusTipEvent none("");
        QApplication::sendEvent(w.Button("btnAvaa"), &none);
        QCOMPARE(w.StatusText(4), QString());
    }

    void captionShowsTheFileName()
    {
        TMainForm &w = shownWindow();
        // No such file is needed: only the name part of the path goes into the title, while
        // CurrentFile keeps it whole.
        w.SetCurrentFile("/home/user/sivut/etusivu.htm");
        QCOMPARE(w.windowTitle(), QString("etusivu.htm - Kelmiko 2.0"));
        QCOMPARE(w.CurrentFile, QString("/home/user/sivut/etusivu.htm"));
        w.LastDocumentClosing();
        QCOMPARE(w.windowTitle(), QString("Kelmiko 2.0"));
    }

    void firstRunWithoutSettingsKey()
    {
        TMainForm &w = shownWindow();
        // With no key the window keeps its built size and has five empty recent places. Showing it
        // writes nothing; the key appears on closing, with the run count at 1 and the window's
        // place and size.
        QCOMPARE(w.size(), QSize(537, 304));
        QCOMPARE(w.MRUList, QStringList(5, QString()));
        QVERIFY(!storedSettings());
        w.File1Click();
        QVERIFY(!w.Action("MRUSeparator")->isVisible());
        closeWindow();

        const auto stored = storedSettings();
        QVERIFY(stored);
        QCOMPARE(stored->ReadInteger(SettingsKey::Kertaa), 1);
        QCOMPARE(stored->ReadInteger(SettingsKey::Width), 537);
        QCOMPARE(stored->ReadInteger(SettingsKey::Height), 304);
        QVERIFY(stored->ValueExists(SettingsKey::Top));
        QVERIFY(stored->ValueExists(SettingsKey::Left));
        // The first exit stores neither recent files nor the project panel's state; the test of
        // the second run finds both.
        QVERIFY(!stored->ValueExists(SettingsKey::Mru(0)));
        QVERIFY(!stored->ValueExists(SettingsKey::Projektii));
    }

    void secondRunRestoresAndStores()
    {
        writeSettings([](TRegistry &r) {
            r.WriteInteger(SettingsKey::Kertaa, 1);
            r.WriteInteger(SettingsKey::Top, 5);
            r.WriteInteger(SettingsKey::Left, 7);
            r.WriteInteger(SettingsKey::Height, 400);
            r.WriteInteger(SettingsKey::Width, 600);
        });
        TMainForm &w = shownWindow();
        QCOMPARE(w.size(), QSize(600, 400));
        {
            // A scope of its own lets this reader go before closeWindow() stores. The five places
            // exist as soon as the window is up, though the prepared settings had none: the start
            // itself writes them.
            const auto stored = storedSettings();
            for (int i = 0; i < 5; ++i)
                QVERIFY(stored->ValueExists(SettingsKey::Mru(i)));
        }
        const QString page = writeHtmlFile(files.path(), "sivu.htm");
        w.OpenFile(page, false);
        // File1Click brings the recent items in line with MRUList. One place is in use, so the
        // separator and MRU1 show and MRU2 stays hidden.
        w.File1Click();
        QVERIFY(w.Action("MRUSeparator")->isVisible());
        QVERIFY(w.Action("MRU1")->isVisible());
        QCOMPARE(w.Action("MRU1")->text(), "&1 " + page);
        QVERIFY(!w.Action("MRU2")->isVisible());
        closeWindow();

        const auto stored = storedSettings();
        QCOMPARE(stored->ReadInteger(SettingsKey::Kertaa), 2);
        QCOMPARE(stored->ReadString(SettingsKey::Mru(0)), page);
        QCOMPARE(stored->ReadString(SettingsKey::Mru(1)), QString());
        QCOMPARE(stored->ReadBool(SettingsKey::Projektii), true);
        QCOMPARE(stored->ReadInteger(SettingsKey::Width), 600);
    }

    void recentFilesKeepTheLastFiveNewestFirst()
    {
        TMainForm &w = shownWindow();
        QStringList pages;
        for (int i = 1; i <= 6; ++i)
            pages << writeHtmlFile(files.path(), QString("s%1.htm").arg(i));
        for (const QString &page : pages)
            w.OpenFile(page, false);
        // Six pages go into five places: s6 comes first and s1 falls off the end.
        QCOMPARE(w.MRUList, QStringList({pages[5], pages[4], pages[3], pages[2], pages[1]}));
        w.OpenFile(pages[5], false);
        // Opening the newest page once more adds it again: nothing is taken out for the repeat, so
        // it fills two places and s2 falls off.
        QCOMPARE(w.MRUList, QStringList({pages[5], pages[5], pages[4], pages[3], pages[2]}));

        w.File1Click();
        QCOMPARE(w.Action("MRU5")->text(), "&5 " + pages[2]);
        w.Action("MRU5")->trigger();
        QCOMPARE(w.MRUList.first(), pages[2]);
        QCOMPARE(w.ActiveDocument()->Caption(), pages[2]);
    }

    void storedProjectPanelHidden()
    {
        writeSettings([](TRegistry &r) { r.WriteBool(SettingsKey::Projektii, false); });
        TMainForm &w = shownWindow();
        // isHidden() tells whether the panel itself was hidden, whatever the state of its parents.
        // The menu mark has to agree with the panel both at the start and after the toggle.
        QVERIFY(w.Panel2->isHidden());
        QVERIFY(!w.Action("mnuProjektiIkkuna")->isChecked());
        w.Action("mnuProjektiIkkuna")->trigger();
        QVERIFY(!w.Panel2->isHidden());
        QVERIFY(w.Action("mnuProjektiIkkuna")->isChecked());
    }

    void storeValueOfTheWrongTypeIsReported()
    {
        // Top is read as an integer, so text there makes the read fail while the window starts;
        // hence the message expected before shownWindow(). The message names the value, and the
        // start still sets up all five recent places.
        writeSettings([](TRegistry &r) { r.WriteString(SettingsKey::Top, "keskellä"); });
        script().expectMessage("Huom!");
        TMainForm &w = shownWindow();
        QVERIFY(script().messages.first().text.contains("Top"));
        QCOMPARE(w.MRUList.size(), 5);
    }

    void aDamagedRunCountStillLetsTheExitStoreEverything()
    {
        writeSettings([](TRegistry &r) { r.WriteString(SettingsKey::Kertaa, "monta"); });
        TMainForm &w = shownWindow();
        w.MRUList[0] = "/sivut/etusivu.htm";
        // Expected only here: the start passes without a message, and the exit reports the run
        // count. Counting then begins at zero, so 1 replaces the text, and the recent file shows
        // that the rest was stored as well.
        script().expectMessage("Huom!");
        closeWindow();
        const auto stored = storedSettings();
        QVERIFY(stored);
        QCOMPARE(stored->ReadInteger(SettingsKey::Kertaa), 1);
        QCOMPARE(stored->ReadString(SettingsKey::Mru(0)), QString("/sivut/etusivu.htm"));
    }

    void droppedFiles()
    {
        TMainForm &w = shownWindow();
        const QString page = writeHtmlFile(files.path(), "pudotettu.htm");
        const QString other = writeHtmlFile(files.path(), "toinen.htm");
        script().expectMessage("Huom!");
        // More than one URL is refused as a whole: neither page opens, and a single message says
        // so.
        dropUrls(w, {QUrl::fromLocalFile(page), QUrl::fromLocalFile(other)});
        QTRY_COMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages[0].text, QString("Vain yksi tiedosto kerrallaan!"));
        QVERIFY(w.DocumentWindows().isEmpty());

        dropUrls(w, {QUrl::fromLocalFile(page)});
        QTRY_COMPARE(w.DocumentWindows().size(), 1);
        QCOMPARE(w.ActiveDocument()->Caption(), page);
    }

    // One window per file, however it is opened again: its window comes to
    // the front with its edits, and the recent files list it again.
    void openingAnOpenFileBringsItsWindowToTheFront()
    {
        TMainForm &w = shownWindow();
        const QString page = writeHtmlFile(files.path(), "sama.htm");
        const QString other = writeHtmlFile(files.path(), "toinen.htm");
        const QString link = files.filePath("linkki.htm");
        QVERIFY(QFile::link(page, link));
        w.OpenFile(page, false);
        TDocumentWindow *document = w.ActiveDocument();
        document->RichEdit1->replaceSelection("muokattu ");
        // Puts the other page in front before each reopening, so the first document can only be
        // active again if the reopening brought it forward.
        const auto otherToTheFront = [&] {
            w.OpenFile(other, false);
            QVERIFY(w.ActiveDocument() != document);
        };

        otherToTheFront();
        w.OpenFile(page, false);
        QCOMPARE(w.ActiveDocument(), document);
        QCOMPARE(w.windowTitle(), QString("sama.htm - Kelmiko 2.0"));
        otherToTheFront();
        w.OpenFile(link, false); // another name of the same file
        QCOMPARE(w.ActiveDocument(), document);
        otherToTheFront();
        dropUrls(w, {QUrl::fromLocalFile(page)});
        QTRY_COMPARE(w.ActiveDocument(), document);

        QCOMPARE(w.DocumentWindows().size(), 2);
        QVERIFY(document->documentText().startsWith("muokattu "));
        QVERIFY(document->RichEdit1->isModified());
        // Openings in order: page, other, page, other, link, other, page. The newest five are
        // left, newest first; the link keeps its own name although its window is that of page.
        QCOMPARE(w.MRUList, QStringList({page, other, link, other, page}));
        TestSupport::discardUnsavedDocuments(w);
    }

    void droppedFileWithALongPathIsTakenWhole()
    {
        TMainForm &w = shownWindow();
        QString folder = files.path();
        // Many short names of 26 letters and hyphens, not one long one, because file systems limit
        // a single name as well, commonly to 255 bytes.
        while (folder.size() < 300)
            folder += "/kansio-jonka-nimi-on-pitka";
        QVERIFY(QDir().mkpath(folder));
        const QString page = writeHtmlFile(folder, "sivu.htm");
        dropUrls(w, {QUrl::fromLocalFile(page)});
        QTRY_COMPARE(w.DocumentWindows().size(), 1);
        QCOMPARE(w.ActiveDocument()->Caption(), page);
    }

    void fileOnTheCommandLineOpensAfterTheWindowShows()
    {
        const QString page = writeHtmlFile(files.path(), "komento.htm");
        window = std::make_unique<TMainForm>();
        // Set between construction and show(), so it is in place when the window shows. Only the
        // first name is opened. Nothing is open yet when show() returns: the page waits for the
        // event loop, which QTRY_COMPARE runs.
        window->CommandLine = {page, "toinen.htm"};
        window->show();
        QVERIFY(window->DocumentWindows().isEmpty());
        QTRY_COMPARE(window->DocumentWindows().size(), 1);
        QCOMPARE(window->ActiveDocument()->Caption(), page);
        QCOMPARE(window->windowTitle(), QString("komento.htm - Kelmiko 2.0"));
    }

    // Every way of opening a page takes it in its own encoding.
    void everyWayOfOpeningKeepsTheEncoding_data()
    {
        QTest::addColumn<QString>("way");
        for (const char *way : {"open command", "recent file", "drop", "command line"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }

    void everyWayOfOpeningKeepsTheEncoding()
    {
        QFETCH(QString, way);
        const QString page = files.filePath("utf8.htm");
        // No byte order mark is written, so UTF-8 has to be recognized from the bytes of the
        // letters themselves.
        TestSupport::writeBytes(page, QString::fromUtf16(u"<P>Hyvää päivää</P>\n").toUtf8());
        if (way == "command line") {
            window = std::make_unique<TMainForm>();
            window->CommandLine = {page};
            window->show();
        } else {
            TMainForm &w = shownWindow();
            if (way == "open command") {
                script().expectOpenFile(page);
                w.Action("FileOpenItem")->trigger();
            } else if (way == "recent file") {
                w.MRUList[0] = page;
                w.MRUClick(0);
            } else {
                dropUrls(w, {QUrl::fromLocalFile(page)});
            }
        }
        QTRY_COMPARE(window->DocumentWindows().size(), 1);
        const TDocumentWindow *document = window->ActiveDocument();
        QCOMPARE(document->encoding, TextEncoding::Utf8);
        QCOMPARE(document->documentText(), QString::fromUtf16(u"<P>Hyvää päivää</P>\n"));
        QCOMPARE(window->StatusText(4), QString("Merkistö: UTF-8"));
    }

    // Panel 4 names the active document's encoding whenever no hint is shown.
    void panelFourNamesTheEncodingWhenNoHintIsShown()
    {
        TMainForm &w = shownWindow();
        const QString utf8 = files.filePath("bom.htm");
        // The first three bytes are the UTF-8 byte order mark, and the later escaped pair is ä.
        // The escape before each tag ends there, because a bracket is no hex digit.
        TestSupport::writeBytes(utf8, "\xef\xbb\xbf<P>\xc3\xa4</P>");
        const QString windows1252 = writeHtmlFile(files.path(), "vanha.htm");
        w.OpenFile(utf8, false);
        TDocumentWindow *first = w.ActiveDocument();
        QCOMPARE(w.StatusText(4), QString("Merkistö: UTF-8 (BOM)"));
        w.OpenFile(windows1252, false);
        QCOMPARE(w.StatusText(4), QString("Merkistö: Windows-1252"));

        QStatusTipEvent tip("Avaa dokumentti");
        QApplication::sendEvent(w.Button("btnAvaa"), &tip);
        QCOMPARE(w.StatusText(4), QString("Avaa dokumentti"));
        // Switching windows leaves a hint that is shown alone.
        w.mdiArea->setActiveSubWindow(first->subWindow());
        QCOMPARE(w.StatusText(4), QString("Avaa dokumentti"));
        QStatusTipEvent none("");
        QApplication::sendEvent(w.Button("btnAvaa"), &none);
        // With the hint gone, the panel names the document that became active while the hint was
        // up, not the one shown before it.
        QCOMPARE(w.StatusText(4), QString("Merkistö: UTF-8 (BOM)"));

        // Closing the active document makes the other one active, and the panel follows; after the
        // last one it is empty.
        w.FileCloseItemClick();
        QTRY_COMPARE(w.StatusText(4), QString("Merkistö: Windows-1252"));
        w.FileCloseItemClick();
        QTRY_COMPARE(w.DocumentWindows().size(), 0);
        QCOMPARE(w.StatusText(4), QString());
    }

    void windowMenuListsTheOpenWindows()
    {
        TMainForm &w = shownWindow();
        const QString first = writeHtmlFile(files.path(), "eka.htm");
        const QString second = writeHtmlFile(files.path(), "toka.htm");
        w.OpenFile(first, false);
        w.OpenFile(second, false);
        QMenu *menu = w.findChild<QMenu *>("Window1");
        // The list is built when the menu is about to show, so the signal is sent by hand instead
        // of opening the menu. The first five entries are fixed, and the windows follow from index
        // 5.
        emit menu->aboutToShow();
        QStringList listed;
        for (QAction *action : menu->actions().mid(5))
            listed << action->text();
        QCOMPARE(listed, QStringList({"&1 " + first, "&2 " + second}));
        menu->actions().at(5)->trigger();
        QCOMPARE(w.ActiveDocument()->Caption(), first);

        w.Action("WindowTileItem")->trigger();
        const QList<QMdiSubWindow *> subs = w.mdiArea->subWindowList();
        const QRect area = w.mdiArea->viewport()->rect();
        // Two windows tile one above the other, each the full width and half the height. The half
        // is a whole number for both, so an odd height leaves one row of pixels free.
        QCOMPARE(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(subs[1]->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));

        w.Action("WindowMinimizeItem")->trigger();
        for (const QMdiSubWindow *sub : w.mdiArea->subWindowList())
            QVERIFY(sub->isMinimized());
        w.Action("WindowArrangeItem")->trigger();
        // Minimized windows line up along the bottom edge from the left: the second begins where
        // the first ends.
        QCOMPARE(subs[0]->geometry().bottom(), area.bottom());
        QCOMPARE(subs[0]->x(), 0);
        QCOMPARE(subs[1]->x(), subs[0]->width());

        emit menu->aboutToShow(); // the list is made anew, not appended
        QCOMPARE(menu->actions().size(), 5 + 2);
    }
};

KELMIKO_TEST_MAIN(tst_Main)
#include "tst_main.moc"
