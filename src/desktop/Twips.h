#pragma once
// Twips (1/1440 inch) to device-independent pixels at the screen's logical DPI,
// and back.

#include <QRect>

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
// A design rectangle (left, top, width, height in twips) in pixels.
QRect TwipsToPixels(int left, int top, int width, int height);
