// The menu bar: Project, Edit, Tools and Help with their items, captions,
// shortcuts and separators, and the status line as the bar's last item.
#include "framework/window/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu *menu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    m->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return m;
}

QAction *item(QMenu *m, const char *name, const QString &caption,
              const QKeySequence &shortcut = QKeySequence())
{
    QAction *a = m->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    // The window's own menu bar; a pop-up of the Edit menu uses the same items.
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

// An item of a standard command: its own key first, which the menu shows, then the
// platform's further keys for the command (Cut: Shift+Del, Copy: Ctrl+Ins, Paste:
// Shift+Ins, ...), so that the key the menu names works on every platform.
QAction *item(QMenu *m, const char *name, const QString &caption, const QKeySequence &shortcut,
              QKeySequence::StandardKey command)
{
    QAction *a = item(m, name, caption);
    QList<QKeySequence> keys{shortcut};
    for (const QKeySequence &key : QKeySequence::keyBindings(command))
        if (!keys.contains(key))
            keys << key;
    a->setShortcuts(keys);
    return a;
}

QAction *bar(QMenu *m, const char *name)
{
    QAction *a = m->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

}   // namespace

void MainWindow::createMenus()
{
    QMenuBar *menus = menuBar();
    menus->setNativeMenuBar(false);

    MenuFile = menu(menus, "MenuFile", tr("Pr&oject"));
    MenuSave =
        item(MenuFile, "MenuSave", tr("&Save..."), QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence::Save);
    MenuReadOnly = item(MenuFile, "MenuReadOnly", tr("&Read Only"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    MenuReadOnly->setCheckable(true);
    MenuFileBar1 = bar(MenuFile, "MenuFileBar1");
    MenuPrint =
        item(MenuFile, "MenuPrint", tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence::Print);
    MenuFileBar2 = bar(MenuFile, "MenuFileBar2");
    MenuExit = item(MenuFile, "MenuExit", tr("E&xit"));

    MenuEdit = menu(menus, "MenuEdit", tr("&Edit"));
    MenuUndo =
        item(MenuEdit, "MenuUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence::Undo);
    // Redo answers to Ctrl+Y and Ctrl+Shift+Z alike, whatever the platform's own.
    MenuRedo =
        item(MenuEdit, "MenuRedo", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo);
    if (!MenuRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)))
        MenuRedo->setShortcuts(MenuRedo->shortcuts() << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    MenuEditBar1 = bar(MenuEdit, "MenuEditBar1");
    MenuCut = item(MenuEdit, "MenuCut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence::Cut);
    MenuCopy =
        item(MenuEdit, "MenuCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence::Copy);
    MenuPaste =
        item(MenuEdit, "MenuPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence::Paste);
    MenuPasteSpecial = item(MenuEdit, "MenuPasteSpecial", tr("Paste &Special..."));
    MenuDelete =
        item(MenuEdit, "MenuDelete", tr("&Delete"), QKeySequence(Qt::Key_Delete), QKeySequence::Delete);
    MenuDuplicate = item(MenuEdit, "MenuDuplicate", tr("Dup&licate"), QKeySequence(Qt::CTRL | Qt::Key_L));
    MenuEditBar2 = bar(MenuEdit, "MenuEditBar2");
    MenuSelectAll = item(MenuEdit, "MenuSelectAll", tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                         QKeySequence::SelectAll);
    MenuSelectPrevious =
        item(MenuEdit, "MenuSelectPrevious", tr("Select Pre&vious"), QKeySequence(Qt::Key_F7));
    MenuSelectNext = item(MenuEdit, "MenuSelectNext", tr("Select Ne&xt"), QKeySequence(Qt::Key_F8));
    MenuEditBar3 = bar(MenuEdit, "MenuEditBar3");
    MenuFind =
        item(MenuEdit, "MenuFind", tr("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence::Find);
    MenuFindNext =
        item(MenuEdit, "MenuFindNext", tr("Find &Next"), QKeySequence(Qt::Key_F3), QKeySequence::FindNext);
    MenuRename = item(MenuEdit, "MenuRename", tr("&Rename"), QKeySequence(Qt::CTRL | Qt::Key_R));

    MenuTools = menu(menus, "MenuTools", tr("&Tools"));
    MenuOptions = item(MenuTools, "MenuOptions", tr("VEZezi &Options..."));
    MenuToolsBar2 = bar(MenuTools, "MenuToolsBar2");
    MenuLogCommunication = item(MenuTools, "MenuLogCommunication", tr("&Log Communication..."),
                                QKeySequence(Qt::CTRL | Qt::Key_T));
    MenuViewLog = item(MenuTools, "MenuViewLog", tr("&View Communication Log..."));

    MenuHelp = menu(menus, "MenuHelp", tr("&Help"));
    MenuHelpCmd =
        item(MenuHelp, "MenuHelpCmd", tr("&Help..."), QKeySequence(Qt::Key_F1), QKeySequence::HelpContents);
    MenuHelpBar1 = bar(MenuHelp, "MenuHelpBar1");
    MenuAbout = item(MenuHelp, "MenuAbout", tr("&About..."));
    MenuRevisions = item(MenuHelp, "MenuRevisions", tr("&Revisions..."));

    // The status line: the bar's last item, without a command, shown only while a
    // long operation reports its progress.
    CtrlStatusLine = menus->addAction(QString());
    CtrlStatusLine->setObjectName(QStringLiteral("CtrlStatusLine"));
    CtrlStatusLine->setVisible(false);
}
