#pragma once

#include "components/DialogKit.h"

#include <QPointer>
#include <QString>

class QFrame;
class QLabel;
class QLocale;
class QPushButton;
class QTimer;
class TLinkLabel;
struct TMemoryStatus;

// The maker's addresses that the about box's links open.
namespace MakerLinks {
inline const QString MailCaption = QStringLiteral("© 2026 Halmetu");
inline const QString MailTo = QStringLiteral("kelmiko@example.org");
inline const QString HomePageProtocol = QStringLiteral("https://");
inline const QString HomePage = QStringLiteral("www.example.org/kelmiko/");
} // namespace MakerLinks

// The two memory figures as the about box shows them: the total physical
// memory in kilobytes, grouped with the locale's thousands separator
// ("65,536 KB"), and the memory load ("42 %").
struct MemoryFigures
{
    QString PhysMem;
    QString FreeRes;
};
MemoryFigures memoryFigures(const TMemoryStatus &status, const QLocale &locale);

// The about box: picture, version, the maker's links and the memory figures,
// which its timer refreshes every second for the whole run. OK, Escape and
// Enter close it.
class TAboutBox final : public TDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void FormShow() override;
    void Timer1Timer();

    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    TLinkLabel *LinkLabel1 = nullptr;
    TLinkLabel *LinkLabel2 = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *PhysMem = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *FreeRes = nullptr;
    QPushButton *OKButton = nullptr;
    QTimer *Timer1 = nullptr;
};

extern QPointer<TAboutBox> AboutBox;
