// The status line of long operations: progress text, pending events let run, a
// stop request by Esc, and no second command while one runs.
#include "framework/VEZezi.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

void VEZezi::StatusShow()
{
    abortRequested = false;
    if (controls.statusLine) {
        controls.statusLine->setText(QString());
        controls.statusLine->setVisible(true);
    }
    if (!busy && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    busy = true;
}

bool VEZezi::StatusText(const QString &text)
{
    if (controls.statusLine)
        controls.statusLine->setText(text);
    QCoreApplication::processEvents();
    return !abortRequested;
}

void VEZezi::StatusHide()
{
    if (controls.statusLine) {
        controls.statusLine->setText(QString());
        controls.statusLine->setVisible(false);
    }
    if (busy && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    busy = false;
}

void VEZezi::RequestAbort()
{
    if (busy)
        abortRequested = true;
}

// While a long operation lets events run, the main window takes no input: Esc
// asks the operation to stop, every other key, click and shortcut is dropped so
// that no second command starts. Other windows (a message box the operation
// shows) are not touched.
bool VEZezi::eventFilter(QObject *watched, QEvent *event)
{
    if (!busy || !isUserInput(event->type()))
        return QObject::eventFilter(watched, event);
    const auto inMainWindow = [this](const QObject *object) {
        auto widget = qobject_cast<const QWidget *>(object);
        return widget && controls.mainWindow && widget->window() == controls.mainWindow;
    };
    bool ours = inMainWindow(watched);
    if (auto action = qobject_cast<QAction *>(watched)) {
        const QList<QObject *> owners = action->associatedObjects();
        ours = std::any_of(owners.begin(), owners.end(), inMainWindow);
    } else if (auto shortcut = qobject_cast<QShortcut *>(watched)) {
        ours = inMainWindow(shortcut->parent());
    }
    if (!ours)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        RequestAbort();
    return true;
}
