#pragma once

#include "markup/OCB.h"

#include <QPointer>

class QListWidget;

// The open-project dialog: lists the recorded projects at every show; OK
// puts the chosen one into the project tree and its folder into the file list.
class TdlgAvaaProj final : public TOKBottomDlg
{
    Q_OBJECT

public:
    explicit TdlgAvaaProj(QWidget *parent = nullptr);

    void FormShow() override;
    void OKBtnClick() override;

    QListWidget *ListBox1 = nullptr;
};

// Created once at start-up.
extern QPointer<TdlgAvaaProj> dlgAvaaProj;
