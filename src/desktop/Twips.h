#pragma once
// Twips (1/1440 inch) to device-independent pixels at the screen's logical DPI,
// and back.

#include <QRect>

int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
// A design rectangle (left, top, width, height in twips) in pixels.
QRect twipsToPixels(int left, int top, int width, int height);
