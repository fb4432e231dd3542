#include "SlashSource.h"

#include "components/Jresfix.h"
#include "components/ScreenPlacement.h"
#include "core/TRegistry.h"
#include "platform/Dialogs.h"
#include "platform/EarlySplash.h"
#include "platform/ResourceModule.h"
#include "platform/TApplication.h"
#include "settings/SettingsKey.h"

#include <QApplication>
#include <QEventLoop>
#include <QExposeEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

constexpr QSize ClientSize(440, 285);
constexpr QRect LabelPlace(69, 245, 223, 16);
constexpr int LabelPixelSize = 13;

// Ends a wait once the window is on the screen.
class ExposeWatch final : public QObject
{
public:
    explicit ExposeWatch(QEventLoop *loop)
        : m_loop(loop)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
        return false;
    }

private:
    QEventLoop *m_loop;
};

} // namespace

QString splashCountText()
{
    return QStringLiteral("Olet käyttänyt tätä ohjelmaa kertaa");
}

QString splashCountText(int runs)
{
    return QStringLiteral("Olet käyttänyt tätä ohjelmaa %1 kertaa").arg(runs);
}

bool loadResourceModuleOrTell(QWidget *parent)
{
    if (ResourceModule::Load())
        return true;
    // The user gets the program's own words; whoever installs it, the reason.
    std::fprintf(stderr, "Kelmiko: the resource module did not load: %s\n", qPrintable(ResourceModule::errorString()));
    Dialogs::messageBox(QStringLiteral("Virhe ladattaessa KelmikoRes.dll tiedostoa\r\nAsenna ohjelma uudestaan!"),
                        QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok, parent);
    return false;
}

TSplash::TSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
    // Not the main window's caption, which tools wait for.
    setWindowTitle(QStringLiteral("Kelmiko käynnistyy"));
    setFixedSize(ClientSize);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(rect());

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setGeometry(Panel1->contentsRect());

    lblKertaa = new QLabel(splashCountText(), Panel1);
    lblKertaa->setObjectName(QStringLiteral("lblKertaa"));
    lblKertaa->setAttribute(Qt::WA_TranslucentBackground);
    lblKertaa->setAlignment(Qt::AlignCenter);
    QFont font;
    // Britannic Bold where it is installed, else a narrow one that still
    // holds the longest count in the label's width.
    font.setFamilies({QStringLiteral("Britannic Bold"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Sans Serif")});
    font.setPixelSize(LabelPixelSize);
    font.setBold(true);
    lblKertaa->setFont(font);
    QPalette black = lblKertaa->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblKertaa->setPalette(black);
    placeCountLabel();

    JResFix2 = new TJResFix(this);
    JResFix2->setObjectName(QStringLiteral("JResFix2"));
    qApp->installEventFilter(this);
}

bool TSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isModal()) {
            EarlySplash::close();
            // Its own message while it is being shown comes before it is on the screen.
            if (m_onScreen)
                hide();
        }
    }
    return false;
}

// Where Britannic Bold is missing, the text may be wider than its usual
// place: it grows to both sides about the same centre, within the picture.
void TSplash::placeCountLabel()
{
    const int needed = lblKertaa->fontMetrics().horizontalAdvance(lblKertaa->text()) + 6;
    QRect place = LabelPlace;
    if (needed > place.width()) {
        const int centre = place.center().x();
        place.setWidth(std::min(needed, ClientSize.width() - 8));
        place.moveLeft(std::clamp(centre - place.width() / 2, 4, ClientSize.width() - 4 - place.width()));
    }
    lblKertaa->setGeometry(place);
}

void TSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    centreOnScreen(this);
    runGuarded([this] { FormShow(); });
    m_onScreen = true;
}

void TSplash::FormShow()
{
    JResFix2->FixRes();
    if (!loadResourceModuleOrTell(this))
        return;
    Image1->setPixmap(ResourceModule::Bitmap(QStringLiteral("BITMAP_START"), devicePixelRatioF()));
    TRegistry registry;
    if (!registry.KeyExists(SettingsKey::Path))
        return;
    registry.OpenKey(SettingsKey::Path, false);
    if (!registry.ValueExists(SettingsKey::Kertaa) || registry.ReadInteger(SettingsKey::Kertaa) <= 0)
        registry.WriteInteger(SettingsKey::Kertaa, 0);
    lblKertaa->setText(splashCountText(registry.ReadInteger(SettingsKey::Kertaa)));
    placeCountLabel();
    registry.CloseKey();
}

void TSplash::showPainted(int patienceMs)
{
    show();
    QWindow *handle = windowHandle();
    if (!handle)
        return;
    if (!handle->isExposed()) {
        // The window system exposes the new window a moment after it is
        // mapped; the picture is painted as that expose is handled.
        QEventLoop loop;
        ExposeWatch watch(&loop);
        handle->installEventFilter(&watch);
        QTimer::singleShot(patienceMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        handle->removeEventFilter(&watch);
    }
    repaint();
    // Sent to the display now, not when the event loop next runs.
    QGuiApplication::sync();
    // The launcher's picture has done its part.
    EarlySplash::close();
}

TSplash::~TSplash()
{
    EarlySplash::close();
}

#include "moc_SlashSource.cpp"
