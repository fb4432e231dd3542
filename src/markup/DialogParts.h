#pragma once

#include <QFrame>
#include <QPushButton>

// Pieces the markup dialogs build alike.
namespace DialogParts {

// The framed rectangle around a dialog's working area.
inline QFrame *bevel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

inline QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(name);
    return pushButton;
}

} // namespace DialogParts
