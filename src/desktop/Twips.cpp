// Twips (1/1440 inch) to device-independent pixels at the screen's logical DPI.
#include "desktop/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
double logicalDpi()
{
    // With no primary screen the scale falls back to 96 DPI, where 15 twips make a pixel.
    if (auto screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}
}   // namespace

int twipsToPixels(int twips)
{
    return int(std::lround(twips * logicalDpi() / 1440.0));
}

int pixelsToTwips(int pixels)
{
    return int(std::lround(pixels * 1440.0 / logicalDpi()));
}

QRect twipsToPixels(int left, int top, int width, int height)
{
    // Each value is rounded by itself: at 96 DPI left 10 and width 10 give 1 + 1, while 20 twips
    // give 1.
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}
