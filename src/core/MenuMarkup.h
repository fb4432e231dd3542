#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

class QDateTime;
class QLocale;

// The markup of the insert menu's own commands, apart from any widget: the
// tables of fixed and prompted texts, and pure functions from the values a
// dialog yields to the text that goes into the document.
namespace MenuMarkup {

// A command that inserts one unchanging text.
struct FixedText
{
    QStringView item;
    QStringView caption;
    QStringView text;
};
std::span<const FixedText> fixedTexts();
// The row of a menu item; throws std::out_of_range for an unknown name.
const FixedText &fixedText(QStringView item);

// A command that asks for one value in dlgInput and puts it between two pieces.
struct PromptedCommand
{
    QStringView item;
    QStringView dialogCaption;
    QStringView prompt;
    QStringView opening;
    QStringView closing;
};
std::span<const PromptedCommand> promptedCommands();
const PromptedCommand &promptedCommand(QStringView item);
// The value goes in exactly as typed: not trimmed, not escaped, maybe empty.
QString promptedMarkup(const PromptedCommand &command, const QString &value);

// A list command that only asks whether the list is compact.
struct ListCommand
{
    QStringView item;
    QStringView dialogCaption;
    QStringView compactText;
    QStringView plainText;
};
const ListCommand &listCommand(QStringView item);
QString listMarkup(const ListCommand &command, bool compact);

// What the paragraph dialog yields.
struct ParagraphValues
{
    QString align;       // cmbJarjestys
    QString clear;       // cmbTyhja
    bool noWrap = false; // cbEiPiilossa
};
// Both attributes are always written and never quoted, even when empty.
QString paragraphMarkup(const ParagraphValues &values);

// The locale's short date, a space, and its long time without the time zone.
QString dateTimeText(const QDateTime &moment, const QLocale &locale);
// The date command's text: now, in the system locale.
QString currentDateTimeText();
// The locale's long time format with the time-zone fields taken out.
QString longTimeFormatWithoutZone(const QLocale &locale);

// The twelve pieces of the page skeleton, inserted one by one so that each
// lands after the previous one and has its last line coloured: numbered
// string resources, with the date command's text as the second piece.
QStringList skeletonTexts(const QString &dateText);

} // namespace MenuMarkup
