#pragma once

#include <QPointer>

#include "TagDialog.h"

#include <optional>

class QCheckBox;

// Asks only whether a list is compact; shared by the three list commands,
// which keep one state of the check box between them.
class TdlgKompakti final : public TTagDialog
{
    Q_OBJECT

public:
    explicit TdlgKompakti(QWidget *parent = nullptr);
    static const Tag::Form &Table();

    QCheckBox *cbKompakti = nullptr;

    // Shows the dialog modally with this caption; whether "Kompakti" is
    // ticked, or nothing when the user cancelled.
    std::optional<bool> Execute(const QString &caption);
};

extern QPointer<TdlgKompakti> dlgKompakti;
