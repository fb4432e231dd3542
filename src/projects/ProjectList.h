#pragma once

#include "ProjectStore.h"

#include <QString>

#include <optional>

class QListWidget;
class QWidget;

namespace ProjectList {

// Fills `list` with the recorded projects' names, keeping the selected name
// selected when it is still recorded. Without a projects key the user is
// told so and the list keeps what it held.
void showProjects(QListWidget *list, QWidget *parent);

// The selected project's name; empty when nothing is selected.
QString selectedName(const QListWidget *list);
// The selected project's record; nothing when no project is selected or it
// is no longer recorded.
std::optional<ProjectStore::ProjectRecord> selectedProject(const QListWidget *list);

} // namespace ProjectList
