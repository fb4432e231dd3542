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

// A captioned control that tests and tools find by its name.
template<typename Control>
Control *named(const QString &caption, const QString &name, QWidget *parent)
{
    auto *control = new Control(caption, parent);
    control->setObjectName(name);
    return control;
}

inline QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    return named<QPushButton>(caption, name, parent);
}

} // namespace DialogParts
