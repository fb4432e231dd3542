#pragma once

#include <QString>
#include <QStringList>

// The recorded templates: one text value per template in the template key,
// named by the page title and holding the template file's full path. Values
// are added and replaced, never removed or checked against the disk.
namespace TemplateStore {

bool exists();
// The titles in the store's own order.
QStringList titles();
QString pathOf(const QString &title);
// Creates the template key on first use. A title already recorded (in any
// letter case) is pointed at the new path.
void record(const QString &title, const QString &path);

} // namespace TemplateStore
