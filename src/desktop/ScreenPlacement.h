#pragma once
// Window placement (ordinal 2008).

#include <QRect>

// Moves a rectangle so that it lies within the available area of the screen it
// is (mostly) on, shrinking it when it is larger.
QRect TAVlibFitOnScreen(const QRect &rect);
