#pragma once

#include "platform/Dialogs.h"

#include <QStringView>

class TMainForm;

// The routines the command table's rows run. Most stand for one item; the
// markup routines serve many, each item's name picking its text.
namespace MainCommands {

// A handler of the main window.
template<void (TMainForm::*Handler)()>
void handler(TMainForm &form, QStringView)
{
    (form.*Handler)();
}

// Shows one of the run's dialogs modally; what it does is its own business.
template<auto &Dialog>
void showDialog(TMainForm &, QStringView)
{
    Dialogs::ShowModal(Dialog);
}

// The fixed text of the item.
void insertFixedText(TMainForm &form, QStringView item);
// The item's markup around a value asked in the input dialog.
void insertPrompted(TMainForm &form, QStringView item);
// The item's list, compact or not as the list dialog says.
void insertList(TMainForm &form, QStringView item);
// A paragraph as the paragraph dialog says.
void insertParagraph(TMainForm &form, QStringView item);
void insertDateTime(TMainForm &form, QStringView item);
void insertSkeleton(TMainForm &form, QStringView item);
// "MRU1" to "MRU5": opens that recent file.
void openRecentFile(TMainForm &form, QStringView item);

} // namespace MainCommands
