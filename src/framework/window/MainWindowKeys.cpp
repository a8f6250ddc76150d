// The window's keyboard and mouse handling: the key preview (MainKeyDown), the
// default and cancel buttons, the precedence of menu shortcuts, the object list's
// key and mouse rules and the Edit menu as its pop-up menu.
#include "framework/window/MainWindow.h"

#include "desktop/FocusHelpers.h"
#include "desktop/KeyCodes.h"
#include "desktop/Twips.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

void MainWindow::MainKeyDown(int &keyCode, ShiftState shift)
{
    // Shift+F10 is kept from the focused control, with a beep; released in the
    // object list, it opens the Edit menu there (ListKeyUp).
    if (shift == ShiftKey::Shift && keyCode == KeyCode::F10) {
        keyCode = KeyCode::None;
        QApplication::beep();
    }
}

void MainWindow::ListKeyUp(int keyCode, ShiftState shift)
{
    if (keyCode == KeyCode::F11 || keyCode == KeyCode::Apps) {
        ShowEditMenu();
        return;
    }
    const bool moves = !shift ? (keyCode >= KeyCode::Space && keyCode <= KeyCode::NumpadSlash)
                                    || keyCode >= KeyCode::AfterFunctionKeys
                              : keyCode >= KeyCode::Space && keyCode <= KeyCode::Down;
    if (moves && !m_editor.editCycle().ResolvePendingEdit())
        m_editor.selection().ReadListSelection();
    if (shift && keyCode == KeyCode::F10)
        ShowEditMenu();
}

void MainWindow::listMouseDown(Qt::MouseButton)
{
    m_listMousePressed = true;
}

void MainWindow::listMouseUp(Qt::MouseButton button)
{
    if (m_listMousePressed) {
        if (m_editor.editCycle().ResolvePendingEdit())
            return;
        m_editor.selection().ReadListSelection();
        m_listMousePressed = false;
    }
    if (button == Qt::RightButton)
        ShowEditMenu();
}

void MainWindow::ShowEditMenu()
{
    if (!MenuEdit->isEnabled())
        return;
    const QPoint corner(CtrlObjList->x() + CtrlObjList->width() / 2, CtrlObjList->y() + twipsToPixels(100));
    MenuEdit->popup(CtrlObjList->parentWidget()->mapToGlobal(corner));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::ShortcutOverride)
        return menuShortcutTakesKey(key);
    return previewKeyPress(key);
}

bool MainWindow::previewKeyPress(QKeyEvent *event)
{
    int keyCode = designKeyCode(event->key(), event->modifiers());
    if (keyCode != KeyCode::None) {
        MainKeyDown(keyCode, designShiftState(event->modifiers()));
        if (keyCode == KeyCode::None)
            return true;
    }
    return pressDefaultOrCancelButton(event);
}

// Returning true refuses the focused control's claim on the key, so that the
// shortcut of an enabled menu item wins, as a menu accelerator does. A text field
// keeps Select All for its own text: there Ctrl+A selects the field's text, as
// everywhere on the desktop, and never every object.
bool MainWindow::menuShortcutTakesKey(QKeyEvent *event) const
{
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    if (QKeySequence::keyBindings(QKeySequence::SelectAll).contains(pressed)
        && HasSelText(QApplication::focusWidget()))
        return false;
    for (QAction *item : m_commandItems) {
        auto *menu = qobject_cast<QMenu *>(item->parent());
        if (item->isEnabled() && (!menu || menu->isEnabled()) && item->shortcuts().contains(pressed))
            return true;
    }
    return false;
}

// Enter presses the default button ButtonEnter (or the focused button itself);
// Esc presses the cancel button ButtonUndo while it is enabled.
bool MainWindow::pressDefaultOrCancelButton(QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(held & (Qt::ControlModifier | Qt::AltModifier))) {
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QPushButton *button = focused && focused->window() == this ? focused : ButtonEnter;
        if (!button->isEnabled())
            return false;
        button->click();
        return true;
    }
    if (key == Qt::Key_Escape && held == Qt::NoModifier && ButtonUndo->isEnabled()) {
        ButtonUndo->click();
        return true;
    }
    return false;
}
