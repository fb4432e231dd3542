#include "Jresfix.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

QPointer<TJResFix> TJResFix::s_mainWindowFixer;

int scaledByFixer(int value, int factor, int screenPpi)
{
    // 64 bits so that a large geometry times the factor cannot overflow.
    return int(qint64(factor) * value / screenPpi);
}

int scaledFontSize(int points, int factor, int screenPpi)
{
    const int size = scaledByFixer(points, factor, screenPpi);
    return size < 8 ? size + 1 : size;
}

TJResFix::TJResFix(QWidget *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("JResFix"));
}

void TJResFix::SetRes(TDesFont value)
{
    m_designFont = value;
    FDesignPPI = value == dmLargeFont ? 120 : 96;
}

void TJResFix::setPixelsPerInchSource(PixelsPerInchSource source)
{
    m_pixelsPerInch = std::move(source);
}

void TJResFix::setMainWindowFixer(TJResFix *fixer)
{
    s_mainWindowFixer = fixer;
}

void TJResFix::FixMainWindow()
{
    if (s_mainWindowFixer)
        s_mainWindowFixer->FixRes();
}

int TJResFix::screenPixelsPerInch() const
{
    if (m_pixelsPerInch)
        return m_pixelsPerInch();
    const auto *owner = qobject_cast<const QWidget *>(parent());
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : FDesignPPI;
}

void TJResFix::FixRes()
{
    if (FFixDone)
        return;
    FFixDone = true;
    const int screenPpi = screenPixelsPerInch();
    auto *form = qobject_cast<QWidget *>(parent());
    if (!form || screenPpi <= 0 || screenPpi == FDesignPPI)
        return;
    // Deliberately 95 and 115, not 96 and 120.
    FDesignPPI = FDesignPPI == 120 ? 115 : 95;
    scaleControls(form, FDesignPPI, screenPpi);
}

namespace {

// Controls are the widgets laid on the form. Pop-up menus, dialogs the form
// happens to parent, and the menu bar with what it holds are the form's
// non-visual parts and keep their looks.
bool isControlOf(const QWidget *widget, const QWidget *form)
{
    for (const QWidget *w = widget; w && w != form; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QMenuBar *>(w))
            return false;
    }
    return true;
}

struct ControlSize
{
    QWidget *control;
    QRect geometry;
    int points;
};

} // namespace

void TJResFix::scaleControls(QWidget *form, int factor, int screenPpi) const
{
    // Sizes are read before anything changes: a child inherits its parent's
    // font, and scaling the parent first must not scale the child twice.
    QList<ControlSize> controls;
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (isControlOf(widget, form))
            controls.append({widget, widget->geometry(), widget->font().pointSize()});
    }
    for (const ControlSize &c : std::as_const(controls)) {
        const int top = scaledByFixer(c.geometry.top(), factor, screenPpi);
        const int left = scaledByFixer(c.geometry.left(), factor, screenPpi);
        const int height = scaledByFixer(c.geometry.height(), factor, screenPpi);
        const int width = scaledByFixer(c.geometry.width(), factor, screenPpi);
        c.control->setGeometry(left, top, width, height);
        // A font sized in pixels has no point size to scale.
        if (c.points > 0) {
            QFont font = c.control->font();
            font.setPointSize(scaledFontSize(c.points, factor, screenPpi));
            c.control->setFont(font);
        }
    }
}

#include "moc_Jresfix.cpp"
