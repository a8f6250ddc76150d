#pragma once
// Bringing another program's window to the front by its window-system id: the
// one place where the editor talks to the window system directly.

#include <QtGlobal>

// Brings the top-level window with that window-system id to the front, restoring
// it when minimised. False when the platform cannot, or no such window exists.
bool bringWindowToFront(quint64 windowId);
