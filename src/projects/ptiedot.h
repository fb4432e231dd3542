#pragma once

#include "components/DialogKit.h"

#include <QPointer>

class QLabel;
class QListWidget;
class QPushButton;

// The project information window: lists every recorded project and shows
// the stored details of the one picked. It changes nothing.
class TfrmPtiedot final : public TDialog
{
    Q_OBJECT

public:
    explicit TfrmPtiedot(QWidget *parent = nullptr);

    // Refills the list and empties the five values.
    void FormShow() override;
    // The selected project's values, when it is still recorded.
    void ListBox1Enter();

    QListWidget *ListBox1 = nullptr;
    QLabel *lblKansio = nullptr;
    QLabel *lblKKansio = nullptr;
    QLabel *lblOkansio = nullptr;
    QLabel *lblDefault = nullptr;
    QLabel *lblDate = nullptr;
    QPushButton *Button1 = nullptr;

private:
    QWidget *createValuePanel();
};

// Created once at start-up.
extern QPointer<TfrmPtiedot> frmPtiedot;
