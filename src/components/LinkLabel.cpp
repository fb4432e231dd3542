#include "LinkLabel.h"

#include "platform/Dialogs.h"

#include <QMouseEvent>

TLinkLabel::TLinkLabel(QWidget *parent)
    : QLabel(parent)
{
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
}

QUrl TLinkLabel::linkUrl() const
{
    const QString link = m_protocol + m_linkTo;
    const QUrl url(link, QUrl::TolerantMode);
    // Without a scheme ("www.example.fi") the desktop cannot tell what to
    // open it with; read it as a person typing an address would mean it.
    return url.scheme().isEmpty() ? QUrl::fromUserInput(link) : url;
}

void TLinkLabel::Click()
{
    emit clicked();
    Dialogs::shellOpen(linkUrl());
}

void TLinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Click();
}

#include "moc_LinkLabel.cpp"
