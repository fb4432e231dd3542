#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

class FirstExposure final : public QObject
{
public:
    explicit FirstExposure(QWindow *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    void add(std::function<void()> work) { m_work.push_back(std::move(work)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // Queued: the window paints while the expose is handled, so the
            // work comes after the first picture has gone to the screen.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::vector<std::function<void()>> work = std::move(m_work);
                    delete this;
                    for (const auto &step : work)
                        step();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::vector<std::function<void()>> m_work;
};

} // namespace

namespace FirstPaint {

void then(QWidget *window, std::function<void()> work)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    // One watch per window keeps the calls in their order.
    FirstExposure *watch = nullptr;
    for (QObject *child : handle->children()) {
        if (auto *found = dynamic_cast<FirstExposure *>(child))
            watch = found;
    }
    if (!watch)
        watch = new FirstExposure(handle);
    watch->add(std::move(work));
}

} // namespace FirstPaint
