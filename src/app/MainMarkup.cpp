/*
 * Turns menu choices into markup. The text comes from MenuMarkup or TKelmikoHelp, after a dialog
 * where values are needed, and goes to Markup::insertText; the skeleton is left to Markup as a
 * whole. Routines shared by several menu items look up their entry by the item's name, so the
 * names in the menu table double as keys.
 */
#include "Main.h"
#include "MainCommands.h"

#include "core/MenuMarkup.h"
#include "markup/Inputdlg.h"
#include "markup/Insertion.h"
#include "markup/TKelmikoHelp.h"
#include "markup/kappale.h"
#include "markup/kompakti.h"

namespace MainCommands {

void insertFixedText(TMainForm &, QStringView item)
{
    Markup::insertText(MenuMarkup::fixedText(item).text.toString());
}

void insertPrompted(TMainForm &, QStringView item)
{
    const MenuMarkup::PromptedCommand &command = MenuMarkup::promptedCommand(item);
    if (const auto value = dlgInput->Execute(command.dialogCaption.toString(), command.prompt.toString()))
        Markup::insertText(MenuMarkup::promptedMarkup(command, *value));
}

void insertList(TMainForm &, QStringView item)
{
    const MenuMarkup::ListCommand &command = MenuMarkup::listCommand(item);
    // The condition asks whether the dialog gave an answer; *compact is that answer, passed on
    // whichever way it went.
    if (const auto compact = dlgKompakti->Execute(command.dialogCaption.toString()))
        Markup::insertText(MenuMarkup::listMarkup(command, *compact));
}

void insertParagraph(TMainForm &, QStringView)
{
    if (const auto values = dlgKappale->Execute())
        Markup::insertText(MenuMarkup::paragraphMarkup(*values));
}

void insertDateTime(TMainForm &, QStringView)
{
    Markup::insertText(MenuMarkup::currentDateTimeText());
}

void insertSkeleton(TMainForm &, QStringView)
{
    Markup::insertSkeleton();
}

} // namespace MainCommands

void TMainForm::mnuVrinumeroClick()
{
    if (ColorDialog1.Execute(this))
        Markup::insertText(TKelmikoHelp::ColorNumber(ColorDialog1.Color));
}
