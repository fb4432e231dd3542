// docs/captions.md maps every caption on screen to the code behind it, so a
// newcomer can search for what the user sees ("Järjestä Ruudulle" has no hit
// in the source, which holds "Järjestä &Ruudulle"). The map is made from the
// command table and held against it here; after a change to the table,
// run this test with KELMIKO_WRITE_CAPTION_MAP=1 to write the map anew.
#include "support/TestSupport.h"

#include "app/MainMenuTable.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

// The source folder is a string literal macro, joined to the rest of each path at compile time.
const QString TableSource = QStringLiteral(KELMIKO_SOURCE_DIR "/src/app/MainMenuTable.cpp");
const QString MapFile = QStringLiteral(KELMIKO_SOURCE_DIR "/docs/captions.md");

// A file that cannot be opened gives empty text. The tests still notice: an empty table source
// yields no handlers, and an empty map differs from the expected one.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The handler each item of the table runs, by the item's name, as the table
// spells it: "TMainForm::FileExitItemClick", "dlgTaulukko" (a dialog shown
// modally), "insertFixedText" (one of the table's own commands).
QHash<QString, QString> handlersInSource(const QString &source)
{
    // Rows written with these macros do not spell out a handler, so the macro's name decides it.
    // MARKUP_RUN is left out because its last argument names the handler.
    static const QHash<QString, QString> MacroRuns = {
        {QStringLiteral("FIXED_TEXT"), QStringLiteral("insertFixedText")},
        {QStringLiteral("PROMPTED"), QStringLiteral("insertPrompted")},
        {QStringLiteral("LIST"), QStringLiteral("insertList")},
    };
    // Matches a whole row on one line and captures the second quoted text, the item's name, and
    // the last field. The greedy middle skips the fields between, and the last field must begin
    // with a letter or underscore. The raw string needs its own delimiter "re", because the
    // pattern contains a parenthesis followed by a quote, which would end a plain one.
    static const QRegularExpression row(
        QString::fromUtf8(R"re(^\s*\{[IM], "[^"]*", "([^"]+)", "[^"]*".*, ([A-Za-z_][^,{}]*)\},?\s*$)re"));
    // Only pop-up rows whose fourth text is empty match, those with a handler of their own. Rows
    // that run a menu item get no entry here.
    static const QRegularExpression popupRow(
        QString::fromUtf8(R"re(^\s*\{"PopupMenu\d", "([^"]+)", "[^"]*", "", ([^,{}]+)\},?\s*$)re"));
    static const QRegularExpression macroRow(QString::fromUtf8(
        R"re(^\s*(FIXED_TEXT|PROMPTED|LIST|MARKUP_RUN)\("[^"]*", "([^"]+)", "[^"]*"(?:, ([^)]+>?))?\),?\s*$)re"));
    static const QRegularExpression handler(QString::fromUtf8(R"re(^handler<&(.+)>$)re"));
    static const QRegularExpression dialog(QString::fromUtf8(R"re(^showDialog<(.+)>$)re"));

    // Strips the wrapper: "handler<&TMainForm::WindowTileItemClick>" gives
    // "TMainForm::WindowTileItemClick", "showDialog<dlgTaulukko>" gives "dlgTaulukko (shown
    // modally)", and other text is only trimmed.
    const auto readable = [](QString run) {
        run = run.trimmed();
        if (const auto match = handler.match(run); match.hasMatch())
            return match.captured(1);
        if (const auto match = dialog.match(run); match.hasMatch())
            return match.captured(1) + QStringLiteral(" (shown modally)");
        return run;
    };
    QHash<QString, QString> handlers;
    // Each line is matched alone, so a row broken over two lines gets no entry.
    for (const QString &line : source.split(u'\n')) {
        if (const auto match = row.match(line); match.hasMatch())
            handlers.insert(match.captured(1), readable(match.captured(2)));
        else if (const auto match = popupRow.match(line); match.hasMatch())
            handlers.insert(match.captured(1), readable(match.captured(2)));
        else if (const auto match = macroRow.match(line); match.hasMatch())
            handlers.insert(match.captured(2),
                            match.captured(1) == u"MARKUP_RUN" ? readable(match.captured(3))
                                                               : MacroRuns.value(match.captured(1)));
    }
    return handlers;
}

QString shown(const char *caption)
{
    QString text = QString::fromUtf8(caption);
    // Drops an ampersand unless another follows it: "Järjestä &Ruudulle" becomes "Järjestä
    // Ruudulle", and "A && B" becomes "A & B", as Qt would show it.
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Builds the complete text of the map. The menu pass must come first, because it fills the
// captions that the toolbar pass looks up by item name.
QString captionMap(const QHash<QString, QString> &handlers)
{
    using namespace MainMenuTable;
    QString map = QStringLiteral(
        "# Captions and the code behind them\n\n"
        "Every caption of the main window's menus, toolbar and pop-up menus as the user sees it, the name of its\n"
        "item (its object name in Qt, and the row in `src/app/MainMenuTable.cpp`) and what it runs. Made from that\n"
        "table by `tests/app/tst_captionmap.cpp`, which fails when the two differ; write it anew with\n"
        "`KELMIKO_WRITE_CAPTION_MAP=1 build/tests/tst_captionmap`.\n\n"
        "## Menus\n\n| Caption | Menu | Item | Runs |\n| --- | --- | --- | --- |\n");
    // Filled while the rows go by, so a menu must stand before its items in the table; a parent
    // not met yet would be written as "(menu bar)".
    QHash<QString, QString> captions;
    for (const MenuRow &row : menuRows()) {
        if (row.kind == Kind::Separator)
            continue;
        const QString name = QString::fromLatin1(row.name);
        captions.insert(name, shown(row.caption));
        const QString runs = row.kind == Kind::Menu ? QStringLiteral("(a menu)")
                                                    : handlers.value(name, QStringLiteral("?"));
        map += QStringLiteral("| %1 | %2 | `%3` | `%4` |\n")
                   .arg(shown(row.caption),
                        captions.value(QString::fromLatin1(row.parent), QStringLiteral("(menu bar)")), name, runs);
    }
    map += QStringLiteral("\n## Toolbar buttons\n\n| Hint | Button | Runs the item |\n| --- | --- | --- |\n");
    // A button names the menu item it runs. A name that is no menu item would leave the
    // parentheses empty.
    for (const ButtonRow &row : buttonRows())
        map += QStringLiteral("| %1 | `%2` | `%3` (%4) |\n")
                   .arg(QString::fromUtf8(row.hint), QString::fromLatin1(row.name), QString::fromLatin1(row.runs),
                        captions.value(QString::fromLatin1(row.runs)));
    map += QStringLiteral("\n## Pop-up menus\n\n| Caption | Menu | Item | Runs |\n| --- | --- | --- | --- |\n");
    for (const PopupRow &row : popupRows()) {
        const QString name = QString::fromLatin1(row.name);
        // An empty text, not a null pointer, marks a row with its own handler, as the first
        // character is read without a test.
        const QString runs = *row.runs ? QStringLiteral("the item `%1`").arg(QString::fromLatin1(row.runs))
                                       : QStringLiteral("`%1`").arg(handlers.value(name, QStringLiteral("?")));
        map += QStringLiteral("| %1 | %2 | `%3` | %4 |\n")
                   .arg(shown(row.caption), QString::fromLatin1(row.menu), name, runs);
    }
    return map;
}

} // namespace

class tst_CaptionMap : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Every item of the table that runs something is found in its source,
    // so no row of the map says "?".
    void everyCommandOfTheTableIsFoundInItsSource()
    {
        // Two views of one table meet here: the rows as compiled and the handlers as parsed from
        // the source text. A row the patterns cannot read is reported by its name.
        const QHash<QString, QString> handlers = handlersInSource(readText(TableSource));
        for (const MainMenuTable::MenuRow &row : MainMenuTable::menuRows()) {
            if (row.kind == MainMenuTable::Kind::Item)
                QVERIFY2(handlers.contains(QString::fromLatin1(row.name)), row.name);
        }
        for (const MainMenuTable::PopupRow &row : MainMenuTable::popupRows()) {
            if (!*row.runs)
                QVERIFY2(handlers.contains(QString::fromLatin1(row.name)), row.name);
        }
        // One sample each of a wrapped method, a wrapped dialog and a macro that implies its
        // handler, so a pattern capturing the wrong part is noticed too.
        QCOMPARE(handlers.value("WindowTileItem"), QString("TMainForm::WindowTileItemClick"));
        QCOMPARE(handlers.value("mnuTaulukko"), QString("dlgTaulukko (shown modally)"));
        QCOMPARE(handlers.value("mnuHTML"), QString("insertFixedText"));
    }

    void theMapFileMatchesTheTable()
    {
        const QString expected = captionMap(handlersInSource(readText(TableSource)));
        // Being set is enough; an empty value or "0" also rewrites the file.
        if (qEnvironmentVariableIsSet("KELMIKO_WRITE_CAPTION_MAP")) {
            QFile file(MapFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The file is closed, and so flushed, when the block ends, before the comparison below
            // reads it back.
            file.write(expected.toUtf8());
        }
        QVERIFY2(readText(MapFile) == expected,
                 "docs/captions.md differs from the command table: run this test with KELMIKO_WRITE_CAPTION_MAP=1");
        // Right after a rewrite the comparison above can only confirm the write, so this known row
        // checks the content itself.
        QVERIFY(
            expected.contains("| Järjestä Ruudulle | Ikkuna | `WindowTileItem` | `TMainForm::WindowTileItemClick` |"));
    }
};

KELMIKO_TEST_MAIN(tst_CaptionMap)
#include "tst_captionmap.moc"
