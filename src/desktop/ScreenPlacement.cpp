// Window placement: keeps a window's rectangle on the screen it mostly lies on.
#include "desktop/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

qint64 area(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The screen that holds the largest part of the rectangle; for a rectangle off
// every screen, the one under its centre, else the primary screen.
QScreen *screenFor(const QRect &rect)
{
    QScreen *best = nullptr;
    qint64 bestArea = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const qint64 shared = area(screen->geometry().intersected(rect));
        if (shared > bestArea) {
            best = screen;
            bestArea = shared;
        }
    }
    if (!best)
        best = QGuiApplication::screenAt(rect.center());
    return best ? best : QGuiApplication::primaryScreen();
}

// Places [start, start + length) inside [low, low + room), shrinking it to fit.
void fitSpan(int &start, int &length, int low, int room)
{
    length = std::min(length, room);
    start = std::clamp(start, low, low + room - length);
}

}   // namespace

QRect fitRectOnScreen(const QRect &rect)
{
    QScreen *screen =
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? screenFor(rect) : nullptr;
    if (!screen)
        return rect;
    const QRect room = screen->availableGeometry();
    int x = rect.x(), y = rect.y(), width = rect.width(), height = rect.height();
    fitSpan(x, width, room.x(), room.width());
    fitSpan(y, height, room.y(), room.height());
    return QRect(x, y, width, height);
}

void FitOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QRect placed = fitRectOnScreen(windowFrameRect(window));
    window->move(placed.topLeft());
}

QMargins windowFrameMargins(const QWidget *window)
{
    if (!window)
        return {};
    if (window->isVisible() && window->frameGeometry() != window->geometry()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    }
    // Not framed yet: a title bar and a border as the style draws them.
    const QStyle *style = window->style();
    const int border = std::max(style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window), 2);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {border, titleBar + border, border, border};
}

QRect windowFrameRect(const QWidget *window)
{
    if (!window)
        return {};
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        return window->frameGeometry();
    return QRect(window->pos(), window->size().grownBy(windowFrameMargins(window)));
}

QPoint randomFramePosition(const QRect &room, const QSize &frameSize, double rx, double ry)
{
    const int freeWidth = std::max(0, room.width() - frameSize.width());
    const int freeHeight = std::max(0, room.height() - frameSize.height());
    return {room.x() + int(std::clamp(rx, 0.0, 1.0) * freeWidth),
            room.y() + int(std::clamp(ry, 0.0, 1.0) * freeHeight)};
}

namespace {

// Watches a window until the window manager has framed it (or it is activated)
// and moves it once where its frame passes the edge; then goes.
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        const QEvent::Type type = event->type();
        const bool framed = m_window->isVisible() && m_window->frameGeometry() != m_window->geometry();
        if (((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && framed)
            || type == QEvent::WindowActivate)
            settle();
        return false;
    }

private:
    void settle()
    {
        const QRect frame = windowFrameRect(m_window);
        const QRect placed = fitRectOnScreen(frame);
        if (placed.topLeft() != frame.topLeft())
            m_window->move(placed.topLeft());
        m_window->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> m_window;
};

}   // namespace

void keepFrameOnScreen(QWidget *window)
{
    if (window && qobject_cast<QApplication *>(QCoreApplication::instance()))
        new FrameKeeper(window);
}
