#pragma once
// An icon drawn from image files of fixed sizes, each read when an image of
// its size is first asked for. A window's icon is asked for only by a platform
// that shows it (the X11 window manager is sent every size when the window is
// created); elsewhere (offscreen, or a Wayland session, where the desktop entry
// names the icon) the start of the program reads none of the files.

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

struct SizedIconFile {
    QString path;
    QSize size;   // the size of the image the file holds
};

QIcon sizedIcon(const QList<SizedIconFile> &files);
