#include "desktop/DialogPlacement.h"

#include "desktop/ScreenPlacement.h"
#include "desktop/Twips.h"
#include "desktop/WaitCursor.h"
#include "desktop/messages/MessageSeam.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

int ShowModalBeside(QDialog &dialog, QWidget *mainWindow)
{
    {
        WaitCursor hourglass;
        if (mainWindow && dialog.parentWidget() != mainWindow)
            dialog.setParent(mainWindow, dialog.windowFlags() | Qt::Dialog);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.adjustSize();
        const QSize size = dialog.frameGeometry().size();
        const QPoint corner = mainWindow ? mainWindow->frameGeometry().topLeft() : QPoint();
        int top = corner.y() + twipsToPixels(400);
        int left = corner.x() + twipsToPixels(200);
        const QScreen *screen =
            mainWindow && mainWindow->screen() ? mainWindow->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect room = screen->geometry();
            if (top + size.height() > room.bottom() + 1)
                top = room.bottom() + 1 - size.height();
            if (left + size.width() > room.right() + 1)
                left = room.right() + 1 - size.width();
        }
        dialog.move(left, top);
    }
    FitOnScreen(&dialog);
    return MessageSeam::execDialog(dialog);
}
