/*
 * Links the list widget to the stored projects: the names in the list are the keys by which
 * ProjectStore finds the records, so the item text must stay the plain name.
 */
#include "ProjectList.h"

#include "ProjectStore.h"
#include "platform/Dialogs.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace ProjectList {

void showProjects(QListWidget *list, QWidget *parent)
{
    const std::optional<QStringList> names = ProjectStore::names();
    if (!names) {
        Dialogs::messageBox(
            QStringLiteral("Rekisterissä ei ole yhtään projektia,\nLisää projekti valitsemalla Tiedosto/Uusi Projekti"),
            QStringLiteral("Ei projekteja"), QMessageBox::NoIcon, QMessageBox::Ok, parent);
        return;
    }
    // Has to be read before clear(), which drops the selection.
    const QString selected = selectedName(list);
    // Holds back the list's signals until the function returns, so listeners do not react to the
    // emptied list or the restored row.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(*names);
    const qsizetype row = names->indexOf(selected);
    if (!selected.isEmpty() && row >= 0)
        list->setCurrentRow(int(row));
}

QString selectedName(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // The current item can be unselected, so both are tested.
    return item && item->isSelected() ? item->text() : QString();
}

std::optional<ProjectStore::ProjectRecord> selectedProject(const QListWidget *list)
{
    const QString name = selectedName(list);
    if (name.isEmpty())
        return std::nullopt;
    return ProjectStore::read(name);
}

} // namespace ProjectList
