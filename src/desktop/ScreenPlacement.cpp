// Window placement: keeps a window's rectangle on the screen it mostly lies on.
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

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

QRect TAVlibFitOnScreen(const QRect &rect)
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
