#pragma once
// Where windows lie on the screen: a rectangle fitted into the screen's available
// area, the frame the window manager adds, and a window kept on the screen once
// it is framed.

#include <QMargins>
#include <QRect>

class QWidget;

// Moves a rectangle so that it lies within the available area of the screen it
// is (mostly) on, shrinking it when it is larger. FitOnScreen places windows
// with it.
QRect fitRectOnScreen(const QRect &rect);
// Moves a window so that its whole frame, title bar included, lies on the
// screen's available area, keeping its size.
void FitOnScreen(QWidget *window);

// The frame the window manager puts around a top-level window: the frame it has
// once it is on the screen; before that, an allowance for a title bar and borders.
QMargins windowFrameMargins(const QWidget *window);
// Where a top-level window's frame lies, or will lie when it is shown there.
QRect windowFrameRect(const QWidget *window);
// A frame's top-left corner at random in `room`: the free width and height times
// `rx` and `ry` (0 <= r < 1), so that the whole frame lies in the room; the
// room's corner in a direction where the frame is larger than the room.
QPoint randomFramePosition(const QRect &room, const QSize &frameSize, double rx, double ry);
// Until the window manager has framed the window and it is first activated, the
// window is moved back wherever its frame, once known, passes the edge of the
// screen's available area. A frame larger than the guess is only known then.
void keepFrameOnScreen(QWidget *window);
