/*
 * Builds and runs the main window: a toolbar strip, a project panel beside the document area, and
 * a status bar. Menus, pop-ups and toolbar buttons are made from tables and named, then connected
 * to their commands by looking those names up, so all building comes before connecting. A command
 * first lets each document finish loading and then runs under runGuarded. FormCreate and FormShow
 * read the window's bounds, recent files and panel state from the store; FormDestroy writes them
 * back on closing, or from the destructor when no close has done so.
 */
#include "Main.h"

#include "FileListBox.h"
#include "MainCommands.h"
#include "MainMenuTable.h"
#include "Startup.h"
#include "ToolbarGlyphs.h"
#include "components/Jresfix.h"
#include "components/ScreenPlacement.h"
#include "core/Exceptions.h"
#include "core/TRegistry.h"
#include "editor/TDocumentWindow.h"
#include "platform/Dialogs.h"
#include "platform/TApplication.h"
#include "settings/SettingsKey.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

TMainForm *MainForm = nullptr;
// Takes its value from the store in FormCreate; with no stored settings it stays false.
bool DocumentKindFlag = false;

namespace {

using namespace MainMenuTable;

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Serves twice: as the window's first size and, by its height, as the file list's share in the
// splitter.
constexpr QSize DesignSize(537, 304);
constexpr int ToolbarHeight = 70;
constexpr int ToolbarLeftWidth = 191;
constexpr int ButtonSize = 25;
constexpr int ProjectPanelWidth = 193;
constexpr int TreeHeight = 101;
constexpr int TreeIndent = 19;

struct StatusPanelLayout
{
    int width;
    Qt::Alignment alignment;
};
// Callers number the panels from 1, so the last one, 250 pixels wide, is panel 4, which shows
// hints and the document's encoding.
constexpr StatusPanelLayout kStatusPanels[] = {
    {100, Qt::AlignLeft}, {100, Qt::AlignHCenter}, {150, Qt::AlignLeft}, {250, Qt::AlignLeft}};

QFrame *loweredPanel(const QString &name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return panel;
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(TApplication::Title());
    setAcceptDrops(true);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *panel3 = loweredPanel(QStringLiteral("Panel3"), central);
    panel3->setFixedHeight(ToolbarHeight);
    column->addWidget(panel3);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(buildProjectPanel());
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    row->addWidget(mdiArea, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    // The order matters: the pop-up menus attach to TreeView1 and FileListBox1, which
    // buildProjectPanel() made above, and connectCommands() finds actions and buttons by name, so
    // it has to follow all the builders.
    buildMenus();
    buildPopupMenus();
    buildToolbar(panel3);
    buildStatusBar();
    resize(DesignSize);
    // The document windows inside show it too; the desktop shows it for the program.
    setWindowIcon(applicationIcon());

    JResFix1 = new TJResFix(this);
    JResFix1->setObjectName(QStringLiteral("JResFix1"));
    TJResFix::setMainWindowFixer(JResFix1);
    createFindDialogs();
    connectProjectPanel();
    connectCommands();
    connectMenuEvents();
    // Known to the rest of the run only once it is whole.
    MainForm = this;
    setDocumentHost(this);
    setMainFrame(this);

    runGuarded([this] { FormCreate(); });
    // A store value that failed to read still leaves five entries.
    while (MRUList.size() < SettingsKey::MruCount)
        MRUList.append(QString());
}

TMainForm::~TMainForm()
{
    // The document windows go after this window's members: their going
    // must not reach the status panels.
    disconnect(mdiArea, nullptr, this, nullptr);
    // Skipped when closeEvent() has already written. A second write would also raise the stored
    // run count twice for one run.
    if (!m_storeWritten)
        writeStore();
    // Each global pointer is cleared only while it still points here, so one that has since been
    // set to another object is left alone.
    if (documentHost() == this)
        setDocumentHost(nullptr);
    if (mainFrame() == this)
        setMainFrame(nullptr);
    if (MainForm == this)
        MainForm = nullptr;
}

// --- Building the frame -----------------------------------------------------

void TMainForm::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QHash<QString, QMenu *> menus;
    for (const MenuRow &row : menuRows()) {
        const QString name = fromUtf8(row.name);
        // A row with no known parent gives null, which for a menu means the menu bar. Items and
        // separators use the parent without a test, so in the table each must come after the menu
        // it belongs to.
        QMenu *parent = menus.value(fromUtf8(row.parent));
        QAction *action = nullptr;
        switch (row.kind) {
        case Kind::Menu: {
            QMenu *menu = parent ? parent->addMenu(fromUtf8(row.caption)) : menuBar()->addMenu(fromUtf8(row.caption));
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
            break;
        }
        case Kind::Separator: action = parent->addSeparator(); break;
        case Kind::Item:
            action = new QAction(fromUtf8(row.caption), this);
            action->setShortcut(QKeySequence(fromUtf8(row.shortcut)));
            parent->addAction(action);
            break;
        }
        // A menu and its action carry the same name; findChild() keeps them apart by type. This
        // name is also what Action() and connectCommands() search for.
        action->setObjectName(name);
        action->setStatusTip(fromUtf8(row.hint));
        action->setEnabled(!(row.flags & Off));
        action->setVisible(!(row.flags & Hidden));
        if (row.flags & Checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // Remembered for two uses: UpdateMenuItems() switches these with the documents, and
        // eventFilter() guards their keys.
        if (row.flags & Switched)
            m_switchedActions.append(action);
    }
    // Position is meaning here: m_mruItems[i] shows MRUList[i]. File1Click() uses these pointers
    // and the separator without a test, so the table must hold all of them.
    for (int i = 0; i < SettingsKey::MruCount; ++i)
        m_mruItems.append(Action(SettingsKey::Mru(i)));
    m_mruSeparator = Action(QStringLiteral("MRUSeparator"));
    m_windowMenu = menus.value(QStringLiteral("Window1"));
}

void TMainForm::buildPopupMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu2 = new QMenu(this);
    PopupMenu3 = new QMenu(this);
    // Table rows choose their menu by these names; a row naming any other would get a null menu
    // below.
    const QHash<QString, QMenu *> menus{
        {QStringLiteral("PopupMenu1"), PopupMenu1},
        {QStringLiteral("PopupMenu2"), PopupMenu2},
        {QStringLiteral("PopupMenu3"), PopupMenu3},
    };
    for (auto it = menus.cbegin(); it != menus.cend(); ++it)
        it.value()->setObjectName(it.key());
    for (const PopupRow &row : popupRows()) {
        auto *action = new QAction(fromUtf8(row.caption), this);
        action->setObjectName(fromUtf8(row.name));
        menus.value(fromUtf8(row.menu))->addAction(action);
    }

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    // A scrolling widget reports the position relative to its viewport, not its frame, so it is
    // the viewport that maps it to the screen; the same goes for the file list.
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu3->popup(TreeView1->viewport()->mapToGlobal(pos)); });
    FileListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FileListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu2->popup(FileListBox1->viewport()->mapToGlobal(pos)); });
}

void TMainForm::buildToolbar(QWidget *panel3)
{
    auto *layout = new QHBoxLayout(panel3);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    QHash<QString, QGridLayout *> grids;
    for (const char *name : {"Panel4", "Panel5"}) {
        QFrame *panel = loweredPanel(fromUtf8(name), panel3);
        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setSpacing(2);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grids.insert(panel->objectName(), grid);
        // Panel5 takes all the spare width, as Panel4 is fixed at 191 pixels.
        layout->addWidget(panel, panel->objectName() == QLatin1String("Panel5") ? 1 : 0);
        if (panel->objectName() == QLatin1String("Panel4"))
            panel->setFixedWidth(ToolbarLeftWidth);
    }
    QHash<QString, int> nextColumn; // per panel and row
    for (const ButtonRow &row : buttonRows()) {
        QGridLayout *grid = grids.value(fromUtf8(row.panel));
        // Buttons fill each row from the left in table order. A missing key starts at 0, so three
        // buttons in row 1 of Panel5 share the key "Panel51" and get columns 0, 1 and 2.
        const int column = nextColumn[fromUtf8(row.panel) + QString::number(row.row)]++;
        auto *button = new QToolButton(grid->parentWidget());
        button->setObjectName(fromUtf8(row.name));
        button->setAutoRaise(true);
        button->setFixedSize(ButtonSize, ButtonSize);
        button->setIconSize(QSize(20, 20));
        button->setIcon(toolbarGlyph(button->objectName()));
        button->setToolTip(fromUtf8(row.hint));
        button->setStatusTip(fromUtf8(row.hint));
        button->setAccessibleName(fromUtf8(row.hint));
        button->setEnabled(!(row.flags & Off));
        grid->addWidget(button, row.row, column);
        if (row.flags & Switched)
            m_switchedButtons.append(button);
    }
}

void TMainForm::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    auto *panels = new QWidget(statusBar());
    auto *layout = new QHBoxLayout(panels);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const StatusPanelLayout &panel : kStatusPanels) {
        auto *label = new QLabel(panels);
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setFixedWidth(panel.width);
        label->setAlignment(panel.alignment | Qt::AlignVCenter);
        layout->addWidget(label);
        m_statusPanels.append(label);
    }
    layout->addStretch(1);
    // Panels that do not fit a narrow window are cut off rather than widening it.
    panels->setMinimumWidth(1);
    statusBar()->addWidget(panels, 1);
}

QWidget *TMainForm::buildProjectPanel()
{
    auto *panel2 = loweredPanel(QStringLiteral("Panel2"), this);
    panel2->setFixedWidth(ProjectPanelWidth);
    Panel2 = panel2;
    auto *outer = new QVBoxLayout(panel2);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel1 = loweredPanel(QStringLiteral("Panel1"), panel2);
    outer->addWidget(panel1);
    auto *inner = new QVBoxLayout(panel1);
    inner->setContentsMargins(0, 0, 0, 0);

    Splitter1 = new QSplitter(Qt::Vertical, panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setOpaqueResize(true);
    Splitter1->setChildrenCollapsible(false);
    inner->addWidget(Splitter1);

    TreeView1 = new QTreeWidget(Splitter1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->header()->hide();
    TreeView1->setIndentation(TreeIndent);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setToolTip(QStringLiteral("Valitse projektien kansiot"));
    TreeView1->setStatusTip(TreeView1->toolTip());
    TreeView1->setAccessibleName(TreeView1->toolTip());

    FileListBox1 = new TFileListBox(Splitter1);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setIconSize(QSize(16, 16));
    FileListBox1->setUniformItemSizes(true);
    FileListBox1->setToolTip(QStringLiteral("Projektin tiedostot"));
    FileListBox1->setStatusTip(FileListBox1->toolTip());
    FileListBox1->setAccessibleName(FileListBox1->toolTip());
    // Setting the mask also reads the folder, which at this point is the program's current
    // directory.
    FileListBox1->SetMask(QStringLiteral("*.htm;*.html;*.asp;*.htx;*.idc;*.js;*.css;*.txt"));

    Splitter1->addWidget(TreeView1);
    Splitter1->addWidget(FileListBox1);
    // When the height changes the file list takes the difference and the tree keeps its own. The
    // sizes below count as proportions, since their sum need not match the splitter's real height.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({TreeHeight, DesignSize.height()});
    return panel2;
}

void TMainForm::connectCommands()
{
    // Makes the handler for one command. It keeps its own copy of the item's name, because a
    // command shared by several items tells them apart by it, as openRecentFile() does.
    const auto run = [this](Run command, const char *item) {
        const QString name = fromUtf8(item);
        return [this, command, name] {
            // Every command sees each page whole: one still loading goes in first.
            for (TDocumentWindow *window : DocumentWindows())
                window->finishLoading();
            runGuarded([&] { command(*this, name); });
        };
    };
    for (const MenuRow &row : menuRows()) {
        if (row.kind == Kind::Item && row.run)
            connect(Action(fromUtf8(row.name)), &QAction::triggered, this, run(row.run, row.name));
    }
    // A button runs its item's command itself, also where the menu item is
    // off (the project buttons are switched with the documents, their items are not).
    for (const ButtonRow &row : buttonRows()) {
        const MenuRow *item = menuRow(fromUtf8(row.runs));
        // A name that matches no menu item is a mistake in the table; throwing makes it show at
        // start-up instead of leaving a dead button. An item without a command is accepted and
        // simply not connected.
        if (!item)
            throw std::logic_error(std::string("toolbar button ") + row.name + " runs no menu item: " + row.runs);
        if (item->run)
            connect(Button(fromUtf8(row.name)), &QToolButton::clicked, this, run(item->run, item->name));
    }
    for (const PopupRow &row : popupRows()) {
        // A pop-up row either names a menu item, and then borrows its command and its name, or
        // leaves `runs` empty and brings its own. The handler gets the name that goes with the
        // command, so a command sees the same name from the pop-up as from the menu.
        const MenuRow *item = *row.runs ? menuRow(fromUtf8(row.runs)) : nullptr;
        if (*row.runs && !item)
            throw std::logic_error(std::string("pop-up item ") + row.name + " runs no menu item: " + row.runs);
        const Run command = item ? item->run : row.run;
        if (command)
            connect(Action(fromUtf8(row.name)), &QAction::triggered, this, run(command, item ? item->name : row.name));
    }
}

void TMainForm::connectMenuEvents()
{
    // Both menus are brought up to date as they open, so code that changes MRUList or a window's
    // title has no menu to update.
    connect(findChild<QMenu *>(QStringLiteral("File1")), &QMenu::aboutToShow, this, &TMainForm::File1Click);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TMainForm::rebuildWindowList);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::showDocumentEncoding);
}

// --- Lookups ----------------------------------------------------------------

QAction *TMainForm::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QToolButton *TMainForm::Button(const QString &name) const
{
    return findChild<QToolButton *>(name);
}

TDocumentWindow *TMainForm::ActiveDocument() const
{
    // The current subwindow stays set while another program or a dialog has the focus, where the
    // active one may be null; commands started from the find dialog still need their document.
    const QMdiSubWindow *sub = mdiArea->currentSubWindow();
    return sub ? qobject_cast<TDocumentWindow *>(sub->widget()) : nullptr;
}

QList<TDocumentWindow *> TMainForm::DocumentWindows() const
{
    QList<TDocumentWindow *> windows;
    for (const QMdiSubWindow *sub : mdiArea->subWindowList()) {
        if (auto *window = qobject_cast<TDocumentWindow *>(sub->widget()))
            windows.append(window);
    }
    return windows;
}

int TMainForm::DocumentWindowCount() const
{
    // Counts every subwindow, where DocumentWindows() leaves out those that do not hold a
    // TDocumentWindow.
    return int(mdiArea->subWindowList().size());
}

QString TMainForm::PanelFolder() const
{
    return FileListBox1->Directory();
}

void TMainForm::UpdateFileList()
{
    FileListBox1->Update();
}

QPrinter *TMainForm::Printer() const
{
    // Made on first use: the print system is slow to start and most runs never print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The window owns the printer and hands out the same one each time, so what is set on it lasts
    // for the run.
    return m_printer.get();
}

// --- Status bar, hint line, caption -------------------------------------------

void TMainForm::SetStatusText(int panel, const QString &text)
{
    // Panels count from 1: panel 4 is m_statusPanels[3]. A number outside 1 to the panel count is
    // ignored.
    if (panel >= 1 && panel <= m_statusPanels.size())
        m_statusPanels[panel - 1]->setText(text);
}

QString TMainForm::StatusText(int panel) const
{
    return panel >= 1 && panel <= m_statusPanels.size() ? m_statusPanels[panel - 1]->text() : QString();
}

void TMainForm::ApplicationHint(const QString &hint)
{
    // Hint and encoding share panel 4, and this flag says whose turn it is. It has to be set
    // before showDocumentEncoding() is called, which does nothing while a hint shows.
    m_showsHint = !hint.isEmpty();
    if (m_showsHint)
        SetStatusText(4, hint);
    else
        showDocumentEncoding();
}

void TMainForm::showDocumentEncoding()
{
    if (m_showsHint)
        return;
    const TDocumentWindow *document = ActiveDocument();
    // With no document open the panel is emptied.
    SetStatusText(4, document ? QStringLiteral("Merkistö: %1").arg(encodingName(document->encoding)) : QString());
}

bool TMainForm::event(QEvent *event)
{
    // Hints go to the hint panel, not over the whole status bar.
    if (event->type() == QEvent::StatusTip) {
        ApplicationHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::SetCurrentFile(const QString &path)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole text;
    // "/home/pages/index.htm" becomes "index.htm".
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    setWindowTitle(QStringLiteral("%1 - %2").arg(fileName, TApplication::Title()));
    CurrentFile = path;
    showDocumentEncoding();
}

void TMainForm::UpdateMenuItems(bool enabled)
{
    for (QAction *action : std::as_const(m_switchedActions))
        action->setEnabled(enabled);
    for (QToolButton *button : std::as_const(m_switchedButtons))
        button->setEnabled(enabled);
}

void TMainForm::LastDocumentClosing()
{
    UpdateMenuItems(false);
    setWindowTitle(TApplication::Title());
}

// --- Keys of the document commands -----------------------------------------

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The editor would take Ctrl+X, Ctrl+V and the other keys of the
    // document commands for its own clipboard and selection; left unclaimed,
    // they run the commands' handlers as the menu items do.
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *action : std::as_const(m_switchedActions)) {
            // A switched-off command does not claim its key, which then goes to the editor as
            // usual.
            if (action->isEnabled() && action->shortcut() == pressed) {
                // Qt offers the key to the focused widget before trying shortcuts. Returning true
                // keeps the offer from the editor, and ignoring it says nobody took it, so the
                // shortcut runs.
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Recent files -------------------------------------------------------------

void TMainForm::File1Click()
{
    for (int i = 0; i < SettingsKey::MruCount && i < MRUList.size(); ++i) {
        // An empty place is skipped, so its item is not shown. The separator appears with the
        // first entry found, and place 0 becomes "&1 " followed by its path, with the digit as its
        // access key.
        if (MRUList[i].isEmpty())
            continue;
        m_mruSeparator->setVisible(true);
        m_mruItems[i]->setVisible(true);
        m_mruItems[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(MRUList[i]));
    }
}

void TMainForm::MRUClick(int index)
{
    // An index outside the list gives an empty path instead of failing.
    OpenFile(MRUList.value(index), false);
}

void MainCommands::openRecentFile(TMainForm &form, QStringView item)
{
    // The number follows the first three characters of the item's name and counts from 1: "MRU2"
    // gives 2 and so index 1. If no number follows, toInt() gives 0 and the index is -1, which
    // MRUClick() turns into an empty path.
    form.MRUClick(item.mid(3).toInt() - 1);
}

// --- Window and help menus ----------------------------------------------------

void TMainForm::rebuildWindowList()
{
    // Deleting an action also takes it out of the menu, so the fixed items stay and only the last
    // list goes. The pointers must be cleared at once, or the next opening would delete them
    // again.
    qDeleteAll(m_windowListItems);
    m_windowListItems.clear();
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListItems.append(m_windowMenu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows[i];
        QAction *item = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        item->setCheckable(true);
        item->setChecked(sub == mdiArea->currentSubWindow());
        connect(item, &QAction::triggered, mdiArea, [this, sub] { mdiArea->setActiveSubWindow(sub); });
        m_windowListItems.append(item);
    }
}

void TMainForm::WindowCascadeItemClick()
{
    mdiArea->cascadeSubWindows();
}

void TMainForm::WindowTileItemClick()
{
    // One above the other, each as wide as the area; minimised windows stay icons.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : mdiArea->subWindowList()) {
        if (!sub->isMinimized() && !sub->isHidden())
            windows.append(sub);
    }
    if (windows.isEmpty())
        return;
    const QRect area = mdiArea->viewport()->rect();
    // Whole pixels only: three windows in an area 500 high get 166 each, at 0, 166 and 332,
    // leaving 2 pixels at the bottom.
    const int height = area.height() / int(windows.size());
    for (int i = 0; i < windows.size(); ++i) {
        // A maximised window has to leave that state before it is given its strip.
        windows[i]->showNormal();
        windows[i]->setGeometry(0, i * height, area.width(), height);
    }
}

void TMainForm::WindowArrangeItemClick()
{
    int left = 0;
    const int bottom = mdiArea->viewport()->height();
    for (QMdiSubWindow *sub : mdiArea->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        // Icons line up along the bottom edge, each starting where the one before ended: with
        // widths of 200 they stand at 0, 200 and 400.
        sub->move(left, bottom - sub->height());
        left += sub->width();
    }
}

void TMainForm::WindowMinimizeItemClick()
{
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->showMinimized();
}

void TMainForm::mnuAvusteInxClick()
{
    Dialogs::showHelp(Dialogs::HelpCommand::Contents);
}

void TMainForm::mnuHelpHelpClick()
{
    Dialogs::showHelp(Dialogs::HelpCommand::HelpOnHelp);
}

void TMainForm::mnuProjektiIkkunaClick()
{
    // isHidden() tells the panel's own state, while isVisible() would also be false whenever the
    // main window is not showing. The check mark set below is what FormDestroy() stores, so the
    // two must change together.
    const bool show = Panel2->isHidden();
    Panel2->setVisible(show);
    Action(QStringLiteral("mnuProjektiIkkuna"))->setChecked(show);
}

// --- Creation, first showing and the end of the run -------------------------

void TMainForm::FormCreate()
{
    if (Startup::Splash)
        QThread::msleep(5);
    MRUList.clear();
    TRegistry registry;
    // On a first run there is nothing to read: the bounds keep their defaults and the recent files
    // are empty strings.
    if (!registry.KeyExists(SettingsKey::Path)) {
        for (int i = 0; i < SettingsKey::MruCount; ++i)
            MRUList.append(QString());
        return;
    }
    registry.OpenKey(SettingsKey::Path, false);
    // Top speaks for all four values, because FormDestroy() writes them together.
    if (registry.ValueExists(SettingsKey::Top)) {
        const int top = registry.ReadInteger(SettingsKey::Top);
        const int left = registry.ReadInteger(SettingsKey::Left);
        const int height = registry.ReadInteger(SettingsKey::Height);
        const int width = registry.ReadInteger(SettingsKey::Width);
        placeAtStoredBounds(this, left, top, width, height);
    }
    // The first run ends by storing only the run count and the bounds, so the next one finds the
    // key without recent files. Empty entries are written for it before the loop below reads them.
    if (!registry.ValueExists(SettingsKey::Mru(0))) {
        TRegistry::WriteTogether together;
        for (int i = 0; i < SettingsKey::MruCount; ++i)
            registry.WriteString(SettingsKey::Mru(i), QString());
        together.commit();
    }
    for (int i = 0; i < SettingsKey::MruCount; ++i)
        MRUList.append(registry.ReadString(SettingsKey::Mru(i)));
    DocumentKindFlag = registry.ReadBool(SettingsKey::Msie);
    registry.CloseKey();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The preparation runs once, at the program's own first show. Spontaneous events come from the
    // window system, for instance when a minimised window is restored.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    runGuarded([this] { FormShow(); });
    centreOnScreen(this);
}

void TMainForm::FormShow()
{
    JResFix1->FixRes();
    // The pointer is set to null before the splash is destroyed, so nothing can find it half gone;
    // with no splash, deleting null does nothing.
    delete std::exchange(Startup::Splash, nullptr);
    TRegistry registry;
    if (registry.KeyExists(SettingsKey::Path)) {
        registry.OpenKey(SettingsKey::Path, false);
        // The panel starts out shown, so one toggle hides it. A missing value leaves it showing;
        // only a stored false hides it.
        if (registry.ValueExists(SettingsKey::Projektii) && !registry.ReadBool(SettingsKey::Projektii))
            mnuProjektiIkkunaClick();
        restoreProjectPanel(registry);
        registry.CloseKey();
    }
    if (CommandLine.isEmpty())
        return;
    // Opened once the window is on the screen, so any message shows over it.
    const QString path = QFileInfo(CommandLine.constFirst()).absoluteFilePath();
    // The call runs later from the event loop, so the path is captured by value; a reference would
    // outlive this function.
    QMetaObject::invokeMethod(
        this, [this, path] { runGuarded([&] { OpenFile(path, false); }); }, Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Unsaved work is never lost on the way out: a document window that stays
    // open keeps the program running.
    if (!closeDocumentWindows()) {
        event->ignore();
        return;
    }
    event->accept();
    // Written before Closed goes out, so a directly connected receiver that ends the run finds the
    // settings already stored.
    writeStore();
    emit Closed();
}

bool TMainForm::closeDocumentWindows()
{
    // From the active window down through the stack, each one that asks
    // brought to the front first: the question is about the file in view.
    QList<QMdiSubWindow *> windows = mdiArea->subWindowList(QMdiArea::StackingOrder);
    // The area lists its windows from the bottom up, so the list is turned round and the active
    // window moved to the front. With A, B, C stacked upwards and B active, the order becomes C,
    // B, A and then B, C, A.
    std::reverse(windows.begin(), windows.end());
    if (QMdiSubWindow *active = mdiArea->currentSubWindow(); windows.removeOne(active))
        windows.prepend(active);
    for (QMdiSubWindow *sub : std::as_const(windows)) {
        const auto *window = qobject_cast<TDocumentWindow *>(sub->widget());
        if (window && window->RichEdit1->isModified())
            mdiArea->setActiveSubWindow(sub);
        // The first refusal ends the round: windows closed before it stay closed, and the rest are
        // not asked.
        if (!sub->close())
            return false;
    }
    return true;
}

void TMainForm::writeStore()
{
    // Set before writing, so the destructor does not try again after a write that failed.
    m_storeWritten = true;
    runGuarded([this] { FormDestroy(); });
}

void TMainForm::FormDestroy()
{
    // For a maximised or minimised window this is the size it would return to, so the next run
    // does not open with the bounds of a full screen or an icon.
    const QRect bounds = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    const auto writeBounds = [&bounds](TRegistry &registry) {
        registry.WriteInteger(SettingsKey::Top, bounds.top());
        registry.WriteInteger(SettingsKey::Left, bounds.left());
        registry.WriteInteger(SettingsKey::Height, bounds.height());
        registry.WriteInteger(SettingsKey::Width, bounds.width());
    };
    TRegistry::WriteTogether together;
    TRegistry registry;
    if (registry.KeyExists(SettingsKey::Path)) {
        registry.OpenKey(SettingsKey::Path, false);
        // Counts the runs: the first stores 1 in the other branch, the second reads it and stores
        // 2.
        registry.WriteInteger(SettingsKey::Kertaa, registry.ReadInteger(SettingsKey::Kertaa) + 1);
        writeBounds(registry);
        registry.WriteBool(SettingsKey::Projektii, Action(QStringLiteral("mnuProjektiIkkuna"))->isChecked());
        for (int i = 0; i < SettingsKey::MruCount; ++i)
            registry.WriteString(SettingsKey::Mru(i), MRUList.value(i));
    } else {
        registry.OpenKey(SettingsKey::Path, true);
        registry.WriteInteger(SettingsKey::Kertaa, 1);
        writeBounds(registry);
    }
    registry.CloseKey();
    together.commit();
}

// --- Dropped files ----------------------------------------------------------

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    // Copied out now, because the event and its data are gone by the time the queued call runs.
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // Answered after the drop has finished, so the dragging program is not kept waiting.
    QMetaObject::invokeMethod(
        this,
        [this, urls] {
            runGuarded([&] {
                // The number of files is checked only here, since dragEnterEvent() accepts
                // anything that carries URLs. One that is not a local file gives OpenFile an empty
                // path.
                if (urls.size() == 1)
                    OpenFile(urls.constFirst().toLocalFile(), false);
                else
                    Dialogs::messageBox(QStringLiteral("Vain yksi tiedosto kerrallaan!"), QStringLiteral("Huom!"),
                                        QMessageBox::NoIcon, QMessageBox::Ok, this);
            });
        },
        Qt::QueuedConnection);
}
