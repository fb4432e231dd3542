#pragma once

#include <QLabel>
#include <QUrl>

// A label that opens its link with the desktop when clicked: Protocol and
// LinkTo joined with nothing between them ("mailto:" + an address). The text
// is blue; the cursor and underlining are left to the form that places it.
class TLinkLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString LinkTo READ LinkTo WRITE setLinkTo)
    Q_PROPERTY(QString Protocol READ Protocol WRITE setProtocol)

public:
    explicit TLinkLabel(QWidget *parent = nullptr);

    QString LinkTo() const { return m_linkTo; }
    void setLinkTo(const QString &value) { m_linkTo = value; }
    QString Protocol() const { return m_protocol; }
    void setProtocol(const QString &value) { m_protocol = value; }

    // The address the click opens.
    QUrl linkUrl() const;

    // Emits clicked() (the form's own click handler runs first), then opens
    // the link. A link that cannot be opened is not reported.
    virtual void Click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_linkTo;
    QString m_protocol;
    bool m_pressed = false;
};
