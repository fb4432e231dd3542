#pragma once

#include <QPointer>

#include "OCB.h"

#include <optional>

class QCheckBox;

// Asks only whether a list is compact; shared by the three list commands,
// which keep one state of the check box between them.
class TdlgKompakti final : public TOKBottomDlg
{
    Q_OBJECT

public:
    explicit TdlgKompakti(QWidget *parent = nullptr);

    QCheckBox *cbKompakti = nullptr;

    // Shows the dialog modally with this caption; whether "Kompakti" is
    // ticked, or nothing when the user cancelled.
    std::optional<bool> Execute(const QString &caption);

    void FormShow() override {}
};

extern QPointer<TdlgKompakti> dlgKompakti;
